#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips its element and everything below it to the element's rectangle (its screen bounding box), for
// drawing and for pointer presses alike.
class RectMask : public Component {};

}  // namespace engine
