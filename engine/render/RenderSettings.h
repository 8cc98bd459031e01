#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// Scene-wide look: ambient light and linear distance fog. The renderer uses the first active one, or
// these defaults when a scene has none.
class RenderSettings : public Component {
 public:
  Color ambientLight{0.42f, 0.44f, 0.5f, 1.0f};
  bool fog = false;
  Color fogColor{0.7f, 0.76f, 0.84f, 1.0f};
  float fogStartDistance = 40.0f;
  float fogEndDistance = 250.0f;
};

}  // namespace engine
