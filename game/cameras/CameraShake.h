#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class NoiseStage;
class VirtualCamera;
}  // namespace engine

namespace game {

// Makes the rig's virtual cameras tremble for a while through their noise stages.
class CameraShake : public engine::Component {
 public:
  static void Register();

  void Awake() override;

  // Every listed camera shakes with amplitude i_intensity until i_time seconds have run out.
  void ShakeCamera(float i_intensity, float i_time);

  float time() const { return _time; }

 private:
  engine::Routine Countdown();
  void SetGains(float i_gain);

  std::vector<engine::Ref<engine::VirtualCamera>> _virtualCameras;
  float _time = 0.0f;
  std::vector<engine::Ref<engine::NoiseStage>> _channelPerlins;
};

}  // namespace game
