#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

#include "app/DataDir.h"

namespace {

struct CheckOutcome {
  int code = -1;
  std::string out;
};

CheckOutcome checkRun(const std::string& args) {
  CheckOutcome r;
  FILE* pipe = ::popen((std::string(VORLAITH_BINARY) + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
  const int status = ::pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

const std::string kFixtures = std::string(VORLAITH_FIXTURES_DIR) + "/data";

TEST(CheckDataTest, CleanDataExitsZero) {
  const CheckOutcome r = checkRun("--check-data --data " + kFixtures + "/check-good");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("0 faults"), std::string::npos) << r.out;
}

TEST(CheckDataTest, EveryFaultIsPrintedAndTheExitCodeIsOne) {
  const CheckOutcome r = checkRun("--check-data --data " + kFixtures + "/check-bad");
  EXPECT_EQ(r.code, 1) << r.out;
  for (const char* part : {"scenes/start.json: Music: KeepAcrossScene: unknown component type",
                           "did you mean \"KeepAcrossScenes\"",
                           "scenes/start.json: Logo: template: cannot open \"templates/missing.json\"",
                           "scenes/broken.json: malformed JSON at line 3, column 25", "3 faults"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n--- got:\n" << r.out;
}

TEST(CheckDataTest, TheDataOptionWinsOverTheSourceFolder) {
  app::Options options;
  EXPECT_EQ(app::dataDir(options), VORLAITH_SOURCE_DATA_DIR);
  options.dataDir = "/somewhere/else";
  EXPECT_EQ(app::dataDir(options), "/somewhere/else");
}

}  // namespace
