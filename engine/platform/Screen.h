#pragma once

namespace engine {

// The size of what is drawn, in pixels: the window's framebuffer, or with no window a portrait screen
// at the UI's reference size, so cameras and the canvas work the same headless.
class Screen {
 public:
  static constexpr int kHeadlessWidth = 1080;
  static constexpr int kHeadlessHeight = 1920;

  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() {
    return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
  }
  // Framebuffer pixels per window unit (2 on a high-DPI display that doubles).
  static float pixelRatio() { return pixelRatio_; }

  // Set by the window when its framebuffer changes, and by tests.
  static void setSize(int width, int height, float pixelRatio = 1.0f);
  static void reset() { setSize(kHeadlessWidth, kHeadlessHeight, 1.0f); }

 private:
  static inline int width_ = kHeadlessWidth;
  static inline int height_ = kHeadlessHeight;
  static inline float pixelRatio_ = 1.0f;
};

}  // namespace engine
