#include "engine/platform/Window.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#endif

namespace engine {
namespace {

std::string g_lastGlfwError;

void onGlfwError(int code, const char* description) {
  g_lastGlfwError = description ? description : ("GLFW error " + std::to_string(code));
}

GLFWwindow* glfw(void* handle) {
  return static_cast<GLFWwindow*>(handle);
}

Window* owner(GLFWwindow* w) {
  return static_cast<Window*>(glfwGetWindowUserPointer(w));
}

#if defined(__EMSCRIPTEN__)
constexpr const char* kCanvas = "#canvas";
// Past this many pixels the fill rate of a phone's GPU, not its screen, sets the frame rate.
constexpr double kMaxDevicePixelRatio = 3.0;
constexpr double kMaxCanvasPixels = 1170.0 * 2532.0;

glm::ivec2 canvasSize() {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  return {w, h};
}

// The canvas's drawing buffer for its size on the page at the device's pixel ratio (capped).
glm::ivec2 wantedCanvasSize() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  if (cssW <= 0 || cssH <= 0) return canvasSize();
  double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxDevicePixelRatio);
  ratio = std::min(ratio, std::sqrt(kMaxCanvasPixels / (cssW * cssH)));
  ratio = std::max(ratio, 0.25);
  return {std::max(1, static_cast<int>(std::lround(cssW * ratio))),
          std::max(1, static_cast<int>(std::lround(cssH * ratio)))};
}
#endif

}  // namespace

// The GLFW callbacks, all in one place: each turns a GLFW event into the engine's.
struct Window::Callbacks {
  static void framebufferSize(GLFWwindow* w, int width, int height) {
    Window* self = owner(w);
    self->cursor_.reset();
    Screen::setSize(width, height, self->pixelRatio());
    if (width > 0 && height > 0) self->onFramebufferResized.raise(glm::ivec2(width, height));
  }
  static void iconify(GLFWwindow* w, int iconified) {
    Window* self = owner(w);
    self->iconified_ = iconified == GLFW_TRUE;
    Input::instance().feedIconified(self->iconified_);
    self->onIconified.raise(self->iconified_);
  }
  static void focus(GLFWwindow*, int focused) { Input::instance().feedFocus(focused == GLFW_TRUE); }
  static void refresh(GLFWwindow* w) { owner(w)->damaged_ = true; }
  // A window moved or resized under a still pointer hears of no move: ask GLFW at the next button event.
  static void moved(GLFWwindow* w, int, int) { owner(w)->cursor_.reset(); }
  static void cursorPos(GLFWwindow* w, double x, double y) {
    Window* self = owner(w);
    self->cursor_ = glm::dvec2(x, y);
    const glm::vec2 p = self->toPixels(x, y);
    Input::instance().feedPointerMove(p.x, p.y);
  }
  static void mouseButton(GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    // Where the last move before this button event was: asking GLFW gives where the pointer is now, which
    // for a quick drag handled in one poll is already its end.
    Window* self = owner(w);
    if (!self->cursor_) {
      double x = 0, y = 0;
      glfwGetCursorPos(w, &x, &y);
      self->cursor_ = glm::dvec2(x, y);
    }
    const glm::vec2 p = self->toPixels(self->cursor_->x, self->cursor_->y);
    if (action == GLFW_PRESS)
      Input::instance().feedPointerDown(p.x, p.y);
    else
      Input::instance().feedPointerUp(p.x, p.y);
  }
  static void key(GLFWwindow*, int key, int, int action, int) {
    if (action == GLFW_REPEAT) return;
    const Key k = keyFromGlfw(key);
    if (k != Key::Unknown) Input::instance().feedKey(k, action == GLFW_PRESS);
  }
#if defined(__EMSCRIPTEN__)
  static EM_BOOL touch(int type, const EmscriptenTouchEvent* e, void* data) {
    Window* self = static_cast<Window*>(data);
    std::vector<TouchPoint> points;
    points.reserve(static_cast<std::size_t>(e->numTouches));
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      points.push_back({static_cast<int>(t.identifier),
                        t.isChanged == EM_TRUE,
                        {static_cast<double>(t.targetX), static_cast<double>(t.targetY)}});
    }
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const TouchPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Start
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Move
                             : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::End
                                                                  : TouchPhase::Cancel;
    self->touches_.apply(phase, points, {cssW, cssH}, self->framebufferSize(), Input::instance());
    // Handled here: the browser neither scrolls nor zooms, and makes up no mouse events after the touch.
    return EM_TRUE;
  }
  static EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    Window* self = static_cast<Window*>(data);
    const bool hidden = e->hidden == EM_TRUE;
    if (hidden == self->iconified_) return EM_FALSE;
    self->iconified_ = hidden;
    if (hidden) {
      Input::instance().feedReleaseAll();
      self->touches_.reset();
    }
    self->onIconified.raise(hidden);
    return EM_FALSE;
  }
#endif
};

Key Window::keyFromGlfw(int glfwKey) {
  if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (glfwKey - GLFW_KEY_A));
  if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (glfwKey - GLFW_KEY_0));
  if (glfwKey >= GLFW_KEY_KP_0 && glfwKey <= GLFW_KEY_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (glfwKey - GLFW_KEY_KP_0));
  switch (glfwKey) {
    case GLFW_KEY_LEFT:
      return Key::Left;
    case GLFW_KEY_RIGHT:
      return Key::Right;
    case GLFW_KEY_UP:
      return Key::Up;
    case GLFW_KEY_DOWN:
      return Key::Down;
    case GLFW_KEY_SPACE:
      return Key::Space;
    case GLFW_KEY_TAB:
      return Key::Tab;
    case GLFW_KEY_ESCAPE:
      return Key::Escape;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
      return Key::Enter;
    case GLFW_KEY_BACKSPACE:
      return Key::Backspace;
    default:
      return Key::Unknown;
  }
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why + (g_lastGlfwError.empty() ? "" : ": " + g_lastGlfwError);
    return nullptr;
  };
  glfwSetErrorCallback(onGlfwError);
  g_lastGlfwError.clear();
  // GLFW stays initialized for the rest of the process: terminating it unloads the GL driver, whose own
  // allocations then look leaked, and the next window would pay the start-up again.
  if (!glfwInit()) return fail("no display for a window");

  glfwDefaultWindowHints();
#if defined(__EMSCRIPTEN__)
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
#else
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
#endif
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  // Nothing draws with stencil or reads the picture's alpha. Without them a software GL writes depth
  // without keeping stencil bits and clears by plain fills, and a browser's canvas is opaque (nothing
  // behind it to blend with). GlRenderer's warm-up target follows these formats.
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  glfwWindowHint(GLFW_ALPHA_BITS, 0);
  glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
  int width = std::max(options.width, 1), height = std::max(options.height, 1);
#if !defined(__EMSCRIPTEN__)
  // On a high-DPI monitor the window grows by its content scale and the framebuffer has more pixels.
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  if (options.visible) {
    // A portrait window taller than the screen shrinks to fit, keeping its shape.
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
      int x = 0, y = 0, areaW = 0, areaH = 0;
      glfwGetMonitorWorkarea(monitor, &x, &y, &areaW, &areaH);
      float sx = 1.0f, sy = 1.0f;
      glfwGetMonitorContentScale(monitor, &sx, &sy);
      const float fit = std::min(
          {1.0f, areaW > 0 ? 0.95f * static_cast<float>(areaW) / (static_cast<float>(width) * sx) : 1.0f,
           areaH > 0 ? 0.9f * static_cast<float>(areaH) / (static_cast<float>(height) * sy) : 1.0f});
      width = std::max(1, static_cast<int>(static_cast<float>(width) * fit));
      height = std::max(1, static_cast<int>(static_cast<float>(height) * fit));
    }
  }
#endif
  GLFWwindow* handle = glfwCreateWindow(width, height, options.title.c_str(), nullptr, nullptr);
  if (!handle) return fail("cannot create a window with a GL 3.3 core context");
  glfwMakeContextCurrent(handle);
#if !defined(__EMSCRIPTEN__)
  glfwSwapInterval(0);  // frames are paced to the target frame rate, not to the display
#endif

  std::unique_ptr<Window> window(new Window(handle));
  glfwSetWindowUserPointer(handle, window.get());
  glfwSetFramebufferSizeCallback(handle, Callbacks::framebufferSize);
  glfwSetWindowIconifyCallback(handle, Callbacks::iconify);
  glfwSetWindowFocusCallback(handle, Callbacks::focus);
  glfwSetWindowRefreshCallback(handle, Callbacks::refresh);
  glfwSetWindowPosCallback(handle, Callbacks::moved);
  glfwSetCursorPosCallback(handle, Callbacks::cursorPos);
  glfwSetMouseButtonCallback(handle, Callbacks::mouseButton);
  glfwSetKeyCallback(handle, Callbacks::key);
#if defined(__EMSCRIPTEN__)
  // GLFW turns a touch into a press at the stale cursor and then the browser's emulated mouse presses
  // again; fingers come from the touch events instead.
  EM_ASM({
    const canvas = Module["canvas"];
    canvas.removeEventListener("touchmove", GLFW.onMousemove, true);
    canvas.removeEventListener("touchstart", GLFW.onMouseButtonDown, true);
    canvas.removeEventListener("touchcancel", GLFW.onMouseButtonUp, true);
    canvas.removeEventListener("touchend", GLFW.onMouseButtonUp, true);
  });
  Window* self = window.get();
  emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, Callbacks::touch);
  emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, Callbacks::touch);
  emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, Callbacks::touch);
  emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, Callbacks::touch);
  emscripten_set_visibilitychange_callback(self, EM_FALSE, Callbacks::visibility);
  window->fitCanvas();
#endif
  const glm::ivec2 fb = window->framebufferSize();
  Screen::setSize(fb.x, fb.y, window->pixelRatio());
  return window;
}

Window::Window(void* handle) : handle_(handle) {}

Window::~Window() {
#if defined(__EMSCRIPTEN__)
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
#endif
  glfwDestroyWindow(glfw(handle_));
  Screen::reset();
}

bool Window::shouldClose() const {
  return glfwWindowShouldClose(glfw(handle_)) == GLFW_TRUE;
}

void Window::requestClose() {
  glfwSetWindowShouldClose(glfw(handle_), GLFW_TRUE);
}

void Window::pollEvents() {
  glfwPollEvents();
#if defined(__EMSCRIPTEN__)
  fitCanvas();
#endif
}

#if defined(__EMSCRIPTEN__)
void Window::fitCanvas() {
  const glm::ivec2 want = wantedCanvasSize();
  if (want == canvasSize() && Screen::width() == want.x && Screen::height() == want.y) return;
  // Set on the element itself: through GLFW a canvas as large as the screen would ask for full screen.
  emscripten_set_canvas_element_size(kCanvas, want.x, want.y);
  Screen::setSize(want.x, want.y, pixelRatio());
  onFramebufferResized.raise(want);
}
#endif

void Window::waitEvents(double seconds) {
  if (seconds > 0.0)
    glfwWaitEventsTimeout(seconds);
  else
    glfwPollEvents();
}

bool Window::takeDamage() {
  const bool damaged = damaged_;
  damaged_ = false;
  return damaged;
}

void Window::swapBuffers() {
  glfwSwapBuffers(glfw(handle_));
}

glm::ivec2 Window::windowSize() const {
#if defined(__EMSCRIPTEN__)
  // GLFW's cursor positions are canvas pixels here.
  return canvasSize();
#endif
  int w = 0, h = 0;
  glfwGetWindowSize(glfw(handle_), &w, &h);
  return {w, h};
}

glm::ivec2 Window::framebufferSize() const {
#if defined(__EMSCRIPTEN__)
  return canvasSize();
#endif
  int w = 0, h = 0;
  glfwGetFramebufferSize(glfw(handle_), &w, &h);
  return {w, h};
}

float Window::pixelRatio() const {
#if defined(__EMSCRIPTEN__)
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  return cssW > 0 ? static_cast<float>(canvasSize().x / cssW) : 1.0f;
#endif
  const glm::ivec2 win = windowSize(), fb = framebufferSize();
  return win.x > 0 ? static_cast<float>(fb.x) / static_cast<float>(win.x) : 1.0f;
}

glm::vec2 Window::cursorToPixels(glm::dvec2 cursor, glm::ivec2 win, glm::ivec2 fb) {
  const double sx = win.x > 0 ? static_cast<double>(fb.x) / win.x : 1.0;
  const double sy = win.y > 0 ? static_cast<double>(fb.y) / win.y : 1.0;
  return {static_cast<float>(cursor.x * sx), static_cast<float>(fb.y - cursor.y * sy)};
}

}  // namespace engine
