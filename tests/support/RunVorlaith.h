#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

// The shipped executable run as a child, for tests of the command line.
struct VorlaithRun {
  int code = -1;
  std::vector<std::string> out;  // stdout, a line each
  std::string err;
};

// Runs vorlaith with these arguments and stdin from `input`, with its home in `home` (so no default store
// outside the test is touched).
inline VorlaithRun runVorlaith(const std::string& args, const std::filesystem::path& home,
                               const std::string& input = "") {
  const auto in = home / "stdin", err = home / "stderr";
  std::ofstream(in) << input;
  const std::string command = "HOME=" + home.string() + " XDG_DATA_HOME= " + VORLAITH_BINARY + " " + args +
                              " < " + in.string() + " 2> " + err.string();
  VorlaithRun r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  std::string text;
  std::array<char, 4096> buf{};
  for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;) text.append(buf.data(), n);
  const int status = ::pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) r.out.push_back(line);
  r.err = TempDir::read(err);
  return r;
}
