#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A burn mark: a soft, ragged dark disc `size` units across, lying across its object's local +X axis (the
// placement turns +X onto the ground's normal), drawn just above the surface under it.
class Decal : public Component {
 public:
  float size = 2.0f;
  Color color{0.06f, 0.05f, 0.04f, 0.85f};
};

}  // namespace engine
