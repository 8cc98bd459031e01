/*
 * Shakes cameras by giving all their noise stages one amplitude gain, then clears it when a
 * per-frame countdown runs out. Awake gathers the stages from the listed cameras, and ShakeCamera
 * relies on that list.
 */
#include "game/cameras/CameraShake.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/rig/NoiseStage.h"
#include "engine/rig/VirtualCamera.h"

namespace game {

void CameraShake::Register() {
  engine::registerComponent<CameraShake>("CameraShake")
      .field("_virtualCameras", &CameraShake::_virtualCameras)
      .field("_channelPerlins", &CameraShake::_channelPerlins);
}

void CameraShake::Awake() {
  for (const auto& camera : _virtualCameras) {
    if (!camera) continue;
    engine::NoiseStage& stage = camera->noise();
    // Keeps the cameras still until the first shake.
    stage.setAmplitudeGain(0.0f);
    _channelPerlins.emplace_back(&stage);
  }
}

void CameraShake::ShakeCamera(float i_intensity, float i_time) {
  SetGains(i_intensity);
  _time = i_time;
  startRoutine(Countdown());
}

// Every running countdown subtracts the frame time from the one shared _time.
engine::Routine CameraShake::Countdown() {
  while (_time > 0.0f) {
    _time -= engine::Time::deltaTime();
    // With 0.03 s left, a 0.05 s frame gives -0.02, so the gains drop to zero in that same step.
    if (_time <= 0.0f) SetGains(0.0f);
    co_await engine::NextFrame{};
  }
}

void CameraShake::SetGains(float i_gain) {
  for (const auto& stage : _channelPerlins)
    if (stage) stage->setAmplitudeGain(i_gain);
}

}  // namespace game
