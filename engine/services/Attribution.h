#pragma once

#include <functional>

namespace engine {

// Install attribution. The SDK starts it once; the platform layer reports whether the window is shown.
class Attribution {
 public:
  using InitCallback = std::function<void()>;
  // true: the game is shown; false: it is hidden (e.g. the window was minimized).
  using VisibilityCallback = std::function<void(bool shown)>;

  Attribution() = default;
  Attribution(const Attribution&) = delete;
  Attribution& operator=(const Attribution&) = delete;
  virtual ~Attribution() = default;

  virtual bool isInitialized() const = 0;
  // The init callback runs once initialization has ended (it reads isInitialized() to see how).
  virtual void initialize(InitCallback onInitialized, VisibilityCallback onVisibility) = 0;
  // The application was activated (opened, or brought back).
  virtual void markActivated() = 0;

  // From the platform layer: the window was iconified (false) or restored (true).
  virtual void setWindowVisible(bool visible) = 0;
};

}  // namespace engine
