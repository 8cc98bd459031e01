#pragma once

#include "engine/core/Ref.h"
#include "game/flow/BaseMode.h"

namespace engine {
class Animator;
}

namespace game {

// A camera mode acts on the rig's animator, whose state picks the live virtual camera.
using CameraMode = BaseMode<engine::Ref<engine::Animator>>;

}  // namespace game
