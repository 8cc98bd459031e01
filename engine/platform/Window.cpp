#include "engine/platform/Window.h"

#include <algorithm>

#include "engine/platform/Screen.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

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

}  // namespace

// The GLFW callbacks, all in one place: each turns a GLFW event into the window's engine event.
struct Window::Callbacks {
  static void framebufferSize(GLFWwindow* w, int width, int height) {
    Window* self = owner(w);
    Screen::setSize(width, height, self->pixelRatio());
    if (width > 0 && height > 0) self->onFramebufferResized.raise(glm::ivec2(width, height));
  }
  static void iconify(GLFWwindow* w, int iconified) {
    Window* self = owner(w);
    self->iconified_ = iconified == GLFW_TRUE;
    self->onIconified.raise(self->iconified_);
  }
  static void cursorPos(GLFWwindow* w, double x, double y) {
    Window* self = owner(w);
    self->onPointerMoved.raise(self->toPixels(x, y));
  }
  static void mouseButton(GLFWwindow* w, int button, int action, int) {
    Window* self = owner(w);
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    self->onMouseButton.raise(button, action == GLFW_PRESS, self->toPixels(x, y));
  }
  static void key(GLFWwindow* w, int key, int, int action, int) {
    if (action == GLFW_REPEAT || key == GLFW_KEY_UNKNOWN) return;
    owner(w)->onKey.raise(key, action == GLFW_PRESS);
  }
  static void scroll(GLFWwindow* w, double dx, double dy) {
    owner(w)->onScroll.raise(glm::vec2(static_cast<float>(dx), static_cast<float>(dy)));
  }
};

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
  glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
  // On a high-DPI monitor the window grows by its content scale and the framebuffer has more pixels.
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);

  int width = std::max(options.width, 1), height = std::max(options.height, 1);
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
  GLFWwindow* handle = glfwCreateWindow(width, height, options.title.c_str(), nullptr, nullptr);
  if (!handle) return fail("cannot create a window with a GL 3.3 core context");
  glfwMakeContextCurrent(handle);
  glfwSwapInterval(0);  // frames are paced to the target frame rate, not to the display

  std::unique_ptr<Window> window(new Window(handle));
  glfwSetWindowUserPointer(handle, window.get());
  glfwSetFramebufferSizeCallback(handle, Callbacks::framebufferSize);
  glfwSetWindowIconifyCallback(handle, Callbacks::iconify);
  glfwSetCursorPosCallback(handle, Callbacks::cursorPos);
  glfwSetMouseButtonCallback(handle, Callbacks::mouseButton);
  glfwSetKeyCallback(handle, Callbacks::key);
  glfwSetScrollCallback(handle, Callbacks::scroll);
  const glm::ivec2 fb = window->framebufferSize();
  Screen::setSize(fb.x, fb.y, window->pixelRatio());
  return window;
}

Window::Window(void* handle) : handle_(handle) {}

Window::~Window() {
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
}

void Window::swapBuffers() {
  glfwSwapBuffers(glfw(handle_));
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  glfwGetWindowSize(glfw(handle_), &w, &h);
  return {w, h};
}

glm::ivec2 Window::framebufferSize() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(glfw(handle_), &w, &h);
  return {w, h};
}

float Window::pixelRatio() const {
  const glm::ivec2 win = windowSize(), fb = framebufferSize();
  return win.x > 0 ? static_cast<float>(fb.x) / static_cast<float>(win.x) : 1.0f;
}

glm::vec2 Window::toPixels(double x, double y) const {
  const glm::ivec2 win = windowSize(), fb = framebufferSize();
  const float sx = win.x > 0 ? static_cast<float>(fb.x) / static_cast<float>(win.x) : 1.0f;
  const float sy = win.y > 0 ? static_cast<float>(fb.y) / static_cast<float>(win.y) : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(fb.y) - static_cast<float>(y) * sy};
}

}  // namespace engine
