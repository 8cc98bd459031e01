/*
 * Keeps the list of voices started by the scene's sources and, once a frame, brings the listener
 * and those voices up to date.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"

namespace engine {

AudioSystem::AudioSystem(Scene& scene) : scene_(scene) {
  playing_.reserve(2 * AudioService::kVoices);
}

// The service outlives the scene, so a loop left alone here would play on after it.
AudioSystem::~AudioSystem() {
  AudioService& audio = Services::current().audio();
  for (const Playing& p : playing_) audio.stop(p.voice);
}

void AudioSystem::track(AudioSource& source, VoiceHandle voice) {
  playing_.push_back({Ref<AudioSource>(source), voice});
}

void AudioSystem::afterLateUpdate() {
  AudioService& audio = Services::current().audio();
  if (const Camera* camera = Camera::main(scene_)) {
    const Transform& t = camera->transform();
    audio.setListener(t.position(), t.forward(), t.up());
  }
  // One pass drops ended voices and moves the rest. An entry whose source is gone stays, unmoved,
  // until its voice ends.
  std::erase_if(playing_, [&](const Playing& p) {
    if (!audio.isPlaying(p.voice)) return true;
    if (p.source && p.source->spatial) audio.setPosition(p.voice, p.source->transform().position());
    return false;
  });
}

}  // namespace engine
