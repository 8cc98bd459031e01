/*
 * Runs the built program as a child process and judges it by its exit status, its error output and
 * the screenshot it leaves. Covered are a normal screenshot, options that contradict each other,
 * and a start with no display, which fails for a screenshot but goes on headless otherwise.
 */
#include "app/WindowMode.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "support/TempDir.h"

namespace {

// The environment text goes in front of the binary, so it must end with a space. Each run
// overwrites stderr.txt in the directory, so read it before the next run. A result of -1 means the
// shell did not exit normally.
int runVorlaith(const std::string& arguments, const TempDir& dir, const std::string& environment = "") {
  const std::string command = environment + std::string(VORLAITH_BINARY) + " --save-dir " +
                              dir.path().string() + " " + arguments + " 2>" +
                              (dir.path() / "stderr.txt").string();
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Tries a hidden window, which closes again at once; on failure the reason is left in why.
bool displayAvailable(std::string& why) {
  engine::WindowOptions hidden;
  hidden.visible = false;
  return engine::Window::open(hidden, &why) != nullptr;
}

TEST(WindowModeTest, ScreenshotSavesTheLastFrameAtTheWindowsSize) {
  std::string why;
  if (!displayAvailable(why)) GTEST_SKIP() << "no window: " << why;
  TempDir dir;
  const auto shot = dir.path() / "shot.png";
  ASSERT_EQ(runVorlaith("--screenshot " + shot.string() + " --frames 3", dir), 0)
      << TempDir::read(dir.path() / "stderr.txt");
  const auto image = engine::Image::load(shot.string());
  // No size is given on the command line, so the image must have the default window size.
  EXPECT_EQ(image->width(), engine::WindowOptions{}.width);
  EXPECT_EQ(image->height(), engine::WindowOptions{}.height);
}

TEST(WindowModeTest, ScreenshotRefusesRunsThatDrawNothing) {
  TempDir dir;
  const auto shot = dir.path() / "shot.png";
  EXPECT_EQ(runVorlaith("--headless --screenshot " + shot.string() + " --frames 3", dir), 2);
  EXPECT_NE(TempDir::read(dir.path() / "stderr.txt").find("--headless"), std::string::npos);
  // The second refusal needs no --headless: with zero frames there is no last frame to save.
  EXPECT_EQ(runVorlaith("--screenshot " + shot.string() + " --frames 0", dir), 2);
  EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(WindowModeTest, ScreenshotWithoutADisplayFailsClearly) {
  TempDir dir;
  const auto shot = dir.path() / "shot.png";
  // Removing both display variables gives the same result on a desktop as on a machine without a
  // screen. The status is 1 here, against 2 for the refused options above.
  EXPECT_EQ(
      runVorlaith("--screenshot " + shot.string() + " --frames 1", dir, "env -u DISPLAY -u WAYLAND_DISPLAY "),
      1);
  EXPECT_NE(TempDir::read(dir.path() / "stderr.txt").find("cannot open a window for the screenshot"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(WindowModeTest, WithoutADisplayAWindowedRunGoesOnHeadless) {
  TempDir dir;
  EXPECT_EQ(runVorlaith("--frames 5", dir, "env -u DISPLAY -u WAYLAND_DISPLAY "), 0);
  EXPECT_NE(TempDir::read(dir.path() / "stderr.txt").find("running headless"), std::string::npos);
}

}  // namespace
