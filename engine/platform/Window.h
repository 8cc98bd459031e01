#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/Key.h"
#include "engine/platform/TouchTracker.h"

namespace engine {

struct WindowOptions {
  int width = 540;  // window units; portrait like a phone
  int height = 960;
  std::string title = "Vorlaith";
  bool visible = true;
  bool resizable = true;
};

// The desktop window with its GL context (GL 3.3 core; ES 3.0 in the browser). Keeps engine::Screen at
// the framebuffer's size and feeds the mouse (the primary pointer, in framebuffer pixels with the origin
// at the lower-left corner) and the keyboard to engine::Input. Everything happens in pollEvents, on the
// main thread; call Input::instance().beginFrame() after it.
class Window {
 public:
  // Null, with the reason in `error`, when there is no display or no suitable GL.
  static std::unique_ptr<Window> open(const WindowOptions& options = {}, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool shouldClose() const;
  void requestClose();
  void pollEvents();
  // Sleeps until an event arrives or the seconds are up, then handles the events like pollEvents.
  void waitEvents(double seconds);
  // Whether the window asked to be drawn again (exposed) since the last call.
  bool takeDamage();
  void swapBuffers();

  glm::ivec2 windowSize() const;
  glm::ivec2 framebufferSize() const;
  // Framebuffer pixels per window unit.
  float pixelRatio() const;
  bool iconified() const { return iconified_; }

  Event<bool> onIconified;                 // true when minimized, false when restored
  Event<glm::ivec2> onFramebufferResized;  // new size in pixels

  // The engine key for a GLFW key code; Key::Unknown for keys the game does not read.
  static Key keyFromGlfw(int glfwKey);
  // A GLFW cursor position (window units from the top-left corner) in framebuffer pixels from the
  // lower-left corner.
  static glm::vec2 cursorToPixels(glm::dvec2 cursor, glm::ivec2 windowSize, glm::ivec2 framebufferSize);

 private:
  struct Callbacks;
  explicit Window(void* handle);
  glm::vec2 toPixels(double x, double y) const {
    return cursorToPixels({x, y}, windowSize(), framebufferSize());
  }

  // Browser only: the canvas's drawing buffer follows its size on the page.
  void fitCanvas();

  void* handle_;
  bool iconified_ = false;
  bool damaged_ = false;
  // The cursor as the last move event left it (window units), once one has arrived.
  std::optional<glm::dvec2> cursor_;
  TouchTracker touches_;  // browser only
};

}  // namespace engine
