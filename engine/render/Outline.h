#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// Draws a band of `color`, `width` screen pixels wide, around the silhouettes of the mesh renderers on
// its object and below, while enabled.
class Outline : public Component {
 public:
  Color color{1.0f, 0.55f, 0.1f, 1.0f};
  float width = 4.0f;
};

}  // namespace engine
