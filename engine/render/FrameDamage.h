#pragma once

#include "engine/render/RenderFrame.h"

namespace engine {

// The pixels a new frame can differ in from the one on screen: nothing, a rectangle, or the whole screen.
// Drawing only inside the rectangle (everything clipped to it, on top of the old picture) gives the same
// picture as drawing the frame whole, so a frame where a figure breathes costs the figure's pixels only.
struct FrameDamage {
  enum class Kind { None, Area, Full };
  Kind kind = Kind::None;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // whole pixels [x0, x1) × [y0, y1), origin lower-left

  static FrameDamage full() { return {Kind::Full}; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  friend bool operator==(const FrameDamage&, const FrameDamage&) = default;
};

// Compares draw by draw: a draw that changed marks where it was and where it is now. A change to what every
// pixel depends on (size, camera, light, fog, the draw lists' lengths, the UI's batches) or a changed draw
// that reaches behind the camera marks the whole screen.
FrameDamage frameDamage(const RenderFrame& shown, const RenderFrame& next);

// The same for the UI alone: where next's UI triangles can differ from shown's. Other sizes, other batches
// or another number of triangles mark the whole screen.
FrameDamage uiDamage(const RenderFrame& shown, const RenderFrame& next);

}  // namespace engine
