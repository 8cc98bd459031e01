#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

struct WindowOptions {
  int width = 540;  // window units; portrait like a phone
  int height = 960;
  std::string title = "Vorlaith";
  bool visible = true;
  bool resizable = true;
};

// The desktop window with its GL context (GL 3.3 core; ES 3.0 in the browser). Keeps engine::Screen at
// the framebuffer's size. Every event is raised from pollEvents on the main thread; pointer positions are
// framebuffer pixels with the origin at the lower-left corner, as everywhere in the engine.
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
  void swapBuffers();

  glm::ivec2 windowSize() const;
  glm::ivec2 framebufferSize() const;
  // Framebuffer pixels per window unit.
  float pixelRatio() const;
  bool iconified() const { return iconified_; }

  Event<bool> onIconified;                 // true when minimized, false when restored
  Event<glm::ivec2> onFramebufferResized;  // new size in pixels
  Event<glm::vec2> onPointerMoved;
  Event<int, bool, glm::vec2> onMouseButton;  // button (0 left, 1 right, 2 middle), pressed, position
  Event<int, bool> onKey;                     // GLFW key code, pressed (repeats are not reported)
  Event<glm::vec2> onScroll;

 private:
  struct Callbacks;
  explicit Window(void* handle);
  glm::vec2 toPixels(double x, double y) const;

  void* handle_;
  bool iconified_ = false;
};

}  // namespace engine
