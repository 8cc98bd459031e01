/*
 * Holds the parsed command line as plain values and declares the parser that returns them and the
 * usage text. Optionals keep "not given" apart from a given zero; errors come back as text.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::optional<int> frames;
  std::string saveDir;
  std::string dataDir;
  bool autoplay = false;
  std::optional<int> levels;
  std::optional<unsigned> seed;
  bool drive = false;
  std::string screenshot;
  std::string record;
  std::string replay;
  bool resetProgress = false;
  bool checkData = false;
  bool checkLevels = false;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was fine
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
