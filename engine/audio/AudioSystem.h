#pragma once

#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class AudioSource;
class Scene;

// Once a frame, after the camera rig has moved the cameras: the listener takes the main camera's place and
// spatial sounds follow their objects. Sounds of a scene end with it.
class AudioSystem final : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene);
  ~AudioSystem() override;

  void track(AudioSource& source, VoiceHandle voice);
  void afterLateUpdate() override;

 private:
  struct Playing {
    Ref<AudioSource> source;
    VoiceHandle voice;
  };
  Scene& scene_;
  std::vector<Playing> playing_;
};

}  // namespace engine
