#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameProbe.h"

namespace engine {
class Runtime;
}

namespace app {

// The automation interface: one JSON command per line in, one JSON reply per line out. A bad line gets
// {"ok":false,"error":...} and the game goes on.
class Driver {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  // `probe` may be null (no game scene yet): game commands then answer with an error.
  Driver(engine::Runtime& runtime, GameProbe* probe);

  nlohmann::json handle(const std::string& line);
  // One command line in, its reply line out (no newline): the whole protocol as one call, for hosts that
  // pass strings (the browser page, outside test suites).
  std::string reply(const std::string& line);
  bool quitRequested() const { return quit_; }
  // Reads commands until quit or end of input; returns the exit code.
  int run(std::istream& in, std::ostream& out);

  void step();

 private:
  nlohmann::json command(const nlohmann::json& cmd);
  nlohmann::json state();
  nlohmann::json prefs();

  engine::Runtime& runtime_;
  GameProbe* probe_;
  bool quit_ = false;
};

}  // namespace app
