/*
 * Turns a source's data fields into calls on the current audio service. Awake and Play both fetch
 * the clip through resolve(); Play then starts a voice and gives it to the scene's AudioSystem,
 * which moves it with the object if the source is spatial. Enabling does not play at once but
 * queues the source there.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPreload.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Registry.h"
#include "engine/services/Services.h"

namespace engine {

void registerAudioComponents() {
  registerComponent<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnEnable", &AudioSource::playOnEnable)
      .field("spatial", &AudioSource::spatial)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop);
  registerComponent<AudioPreload>("AudioPreload").field("clips", &AudioPreload::clips);
}

// Loads only when the clip name differs from the last one tried, so a name changed at run time
// takes effect at the next call. A name that gave no clip is not tried again until it changes.
const AudioClip* AudioSource::resolve() {
  if (resolved_ != clip.name) {
    resolved_ = clip.name;
    clip_ = clip.empty() ? nullptr : AudioClip::load(clip.name);
    if (clip_) Services::current().audio().prepare(*clip_);
  }
  return clip_.get();
}

void AudioSource::Awake() {
  // Decoded and uploaded while the scene loads, not at the first play.
  resolve();
}

void AudioSource::Play() {
  const AudioClip* c = resolve();
  if (!c) return;
  AudioService& audio = Services::current().audio();
  // A loop has no end of its own, and voice_ is about to be overwritten: without this stop the old
  // loop would go on with no handle here to end it.
  if (loop) audio.stop(voice_);
  PlayParams p;
  p.volume = volume;
  p.pitch = pitch;
  p.loop = loop;
  p.spatial = spatial;
  p.position = transform().position();
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  voice_ = audio.play(*c, p);
  if (voice_) scene().system<AudioSystem>().track(*this, voice_);
}

void AudioSource::Stop() {
  Services::current().audio().stop(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const {
  return Services::current().audio().isPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (!playOnEnable || pending_) return;
  pending_ = true;
  scene().system<AudioSystem>().playLater(*this);
}

void AudioSource::OnDisable() {
  pending_ = false;
  Stop();
}

void AudioSource::OnDestroy() {
  pending_ = false;
  Stop();
}

}  // namespace engine
