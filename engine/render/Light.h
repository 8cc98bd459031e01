#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// The sun: light travelling along its object's forward axis. The renderer uses the first active one.
class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1.0f;
};

}  // namespace engine
