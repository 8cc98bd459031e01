/*
 * Loads one listed clip per Update() and hands it to the audio service; empty entries cost no
 * frame, and next_ moves on even when a clip fails.
 */
#include "engine/audio/AudioPreload.h"

#include "engine/audio/AudioClip.h"
#include "engine/services/Services.h"

namespace engine {

void AudioPreload::Update() {
  while (next_ < clips.size()) {
    const ClipRef& c = clips[next_++];
    if (c.empty()) continue;
    if (auto clip = AudioClip::load(c.name)) Services::current().audio().prepare(*clip);
    return;
  }
}

}  // namespace engine
