#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/core/Component.h"
#include "engine/data/ResourceRef.h"

namespace engine {

class AudioClip;

// A sound placed on an object: its clip is named in data ("audio/fire.ogg" under the data folder) and decoded
// once. A spatial source plays at its object's position and follows it while it sounds. Disabling or
// destroying the source stops its sound. Offers the operations "Play" and "Stop" to data bindings.
// Played on enable, the sound starts at the end of that frame, once whatever enabled the object has also
// put it in its place (a copy of a template is placed after it is made).
class AudioSource : public Component {
 public:
  ClipRef clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnEnable = false;
  bool spatial = false;
  float minDistance = 10.0f;  // full volume up to here
  float maxDistance = 500.0f;

  // Starts the clip from its beginning; a sound still playing from this source goes on (one-shots overlap),
  // except a loop, which restarts.
  void Play();
  void Stop();
  bool isPlaying() const;
  bool pending() const { return pending_; }
  VoiceHandle voice() const { return voice_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  const AudioClip* resolve();

  std::shared_ptr<const AudioClip> clip_;
  std::string resolved_;  // the name clip_ was loaded for
  VoiceHandle voice_;
  bool pending_ = false;  // to play at the end of the frame
};

// Registers AudioSource with the scene-data registry.
void registerAudioComponents();

}  // namespace engine
