#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/cameras/CameraMode.h"

namespace engine {
class BodyStage;
class StateDrivenCamera;
class VirtualCamera;
}  // namespace engine

namespace game {

// Frames the explosion point, which the firing sequence moves to the predicted impact; leaving puts the
// point back and makes the next change a cut.
class ExplosionCamera : public CameraMode {
 public:
  ExplosionCamera(engine::Ref<engine::Animator> i_main,
                  engine::Ref<engine::VirtualCamera> i_explosionVirtualCamera,
                  engine::Ref<engine::VirtualCamera> i_aimingVirtualCamera,
                  engine::Ref<engine::StateDrivenCamera> i_stateDrivenCamera);

  void On() override;
  void Off() override;

  void Reset();

 private:
  engine::Ref<engine::VirtualCamera> _explosionVirtualCamera;
  engine::Ref<engine::VirtualCamera> _aimingVirtualCamera;
  engine::Ref<engine::StateDrivenCamera> _stateDrivenCamera;
  engine::Ref<engine::BodyStage> _transposer;
  engine::Ref<engine::Transform> _initTarget;
  glm::vec3 _initPosition{0.0f};
  glm::vec3 _iniOffset;
};

}  // namespace game
