#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

void Screen::setSize(int width, int height, float pixelRatio) {
  // A minimized window reports zero; keep the last real size so projections stay finite.
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  pixelRatio_ = std::max(pixelRatio, 0.01f);
}

}  // namespace engine
