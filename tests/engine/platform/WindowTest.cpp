/*
 * Checks the two pure conversions of Window, GLFW key codes to Key and cursor positions to
 * framebuffer pixels, and then opens a real hidden window to see that Screen follows its
 * framebuffer. The conversions are static and need no display; the last test skips itself where no
 * window can be opened.
 */
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"

namespace {

using engine::Key;
using engine::Window;

TEST(WindowTest, KeysMapFromGlfwCodes) {
  // GLFW's codes: printable keys are their ASCII capitals, the rest from 256 on.
  struct Case {
    int glfw;
    Key key;
  };
  // Several codes may share one key: 48 and 320 both give Digit0, 257 and 335 both give Enter. 290
  // and -1 show that a code without a mapping gives Unknown.
  const Case cases[] = {{65, Key::A},       {90, Key::Z},          {48, Key::Digit0},  {57, Key::Digit9},
                        {320, Key::Digit0}, {32, Key::Space},      {256, Key::Escape}, {257, Key::Enter},
                        {335, Key::Enter},  {259, Key::Backspace}, {258, Key::Tab},    {262, Key::Right},
                        {263, Key::Left},   {264, Key::Down},      {265, Key::Up},     {290, Key::Unknown},
                        {-1, Key::Unknown}};
  for (const Case& c : cases) EXPECT_EQ(Window::keyFromGlfw(c.glfw), c.key) << c.glfw;
}

TEST(WindowTest, CursorPositionsBecomeFramebufferPixelsFromTheLowerLeft) {
  // A window of 540×960 units; on a high-DPI display its framebuffer has twice the pixels each way.
  EXPECT_EQ(Window::cursorToPixels({0, 0}, {540, 960}, {540, 960}), glm::vec2(0, 960));
  EXPECT_EQ(Window::cursorToPixels({100, 900}, {540, 960}, {540, 960}), glm::vec2(100, 60));
  // The flip comes from the window's height, then the scale: 960 - 900 = 60 units up, times 1920 /
  // 960 = 2 gives 120.
  EXPECT_EQ(Window::cursorToPixels({100, 900}, {540, 960}, {1080, 1920}), glm::vec2(200, 120));
  EXPECT_EQ(Window::cursorToPixels({270, 480}, {540, 960}, {1080, 1920}), glm::vec2(540, 960));
}

TEST(WindowTest, OpensPortraitAndKeepsTheScreenAtItsFramebuffer) {
  engine::WindowOptions options;
  options.visible = false;
  std::string why;
  auto window = Window::open(options, &why);
  if (!window) GTEST_SKIP() << "no window: " << why;
  const glm::ivec2 fb = window->framebufferSize();
  EXPECT_GT(fb.y, fb.x);
  EXPECT_EQ(engine::Screen::width(), fb.x);
  EXPECT_EQ(engine::Screen::height(), fb.y);
  EXPECT_FALSE(window->iconified());
  // Destroying the window must also put Screen back to its headless size, or later tests would see
  // a stale one.
  window.reset();
  EXPECT_EQ(engine::Screen::width(), engine::Screen::kHeadlessWidth);
}

}  // namespace
