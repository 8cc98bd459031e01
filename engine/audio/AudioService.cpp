/*
 * Keeps the books for a fixed set of voices and leaves the sound itself to hooks such as
 * startVoice() and stopVoice(). play() picks a slot, stamps it with a new generation and works out
 * its end time from the clip's length; stop(), setPosition() and isPlaying() accept a handle only
 * while its generation still matches the slot. Voice times come from now(), which stands still
 * during a pause, so paused voices do not run out.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Shared by every service, so a handle kept past a service's end never names a sound of the next one.
std::uint32_t g_generation = 0;

}  // namespace

AudioService::AudioService(Clock clock) : clock_(std::move(clock)) {
  if (!clock_) {
    const auto origin = std::chrono::steady_clock::now();
    clock_ = [origin] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
    };
  }
}

// Paused time is taken out: paused at clock 10 and resumed at 15, pausedTotal_ is 5, so clock 16
// reads as 11.
double AudioService::now() const {
  return (paused_ ? pausedAt_ : clock_()) - pausedTotal_;
}

void AudioService::prepare(const AudioClip& clip) {
  prepareClip(clip);
}

int AudioService::pickVoice(double at) const {
  int best = -1;
  for (int i = 0; i < kVoices; ++i) {
    const Voice& v = voices_[i];
    if (!live(v, at)) return i;
    // The quietest, and among equally quiet ones the oldest.
    if (best < 0 || v.volume < voices_[best].volume ||
        (v.volume == voices_[best].volume && v.start < voices_[best].start))
      best = i;
  }
  return best;
}

VoiceHandle AudioService::play(const AudioClip& clip, const PlayParams& params) {
  // A one-shot asked for during a pause is dropped and gets a default handle; a loop is started in
  // the paused state.
  if (paused_ && !params.loop) return {};
  const double at = now();
  const int i = pickVoice(at);
  Voice& v = voices_[i];
  // A voice that has run out can still have active set, so its slot is stopped here just like one
  // cut off for the new sound.
  if (v.active) stopVoice(i);
  const float pitch = std::max(params.pitch, 0.01f);
  v.active = true;
  v.loop = params.loop;
  v.start = at;
  // A 3 s clip at pitch 2 ends after 1.5 s; the floor on pitch rules out a division by zero.
  v.end = at + clip.duration() / pitch;
  v.volume = std::max(params.volume, 0.0f);
  v.generation = ++g_generation;
  prepareClip(clip);
  startVoice(i, clip, params, paused_);
  if (recording_) {
    const float fade = params.spatial ? attenuation(glm::distance(params.position, listenerPosition_),
                                                    params.minDistance, params.maxDistance)
                                      : 1.0f;
    record(clip, v.volume * effectiveMasterGain() * fade);
  }
  return {i, v.generation};
}

void AudioService::record(const AudioClip& clip, float gain) {
  if (plays_.size() >= kMaxRecordedPlays)
    plays_.erase(plays_.begin(), plays_.begin() + kMaxRecordedPlays / 2);
  plays_.push_back({clip.name(), Time::time(), gain});
}

void AudioService::stop(VoiceHandle voice) {
  if (!isPlaying(voice)) return;
  voices_[voice.index].active = false;
  stopVoice(voice.index);
}

void AudioService::stopAll() {
  for (int i = 0; i < kVoices; ++i)
    if (voices_[i].active) {
      voices_[i].active = false;
      stopVoice(i);
    }
}

bool AudioService::isPlaying(VoiceHandle voice) const {
  if (voice.index < 0 || voice.index >= kVoices) return false;
  const Voice& v = voices_[voice.index];
  return v.generation == voice.generation && live(v, now());
}

void AudioService::setPosition(VoiceHandle voice, const glm::vec3& position) {
  if (isPlaying(voice)) moveVoice(voice.index, position);
}

int AudioService::playingCount() const {
  const double at = now();
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return live(v, at); }));
}

void AudioService::setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
  listenerPosition_ = position;
  applyListener(position, forward, up);
}

void AudioService::setMuted(bool muted) {
  muted_ = muted;
  applyMasterGain(effectiveMasterGain());
}

void AudioService::setMasterGain(float gain) {
  masterGain_ = std::clamp(gain == gain ? gain : 0.0f, 0.0f, 1.0f);
  applyMasterGain(effectiveMasterGain());
}

void AudioService::setPaused(bool paused) {
  // A repeated pause must not overwrite pausedAt_, or the time already paused would be lost from
  // pausedTotal_.
  if (paused == paused_) return;
  if (paused)
    pausedAt_ = clock_();
  else
    pausedTotal_ += clock_() - pausedAt_;
  paused_ = paused;
  applyPaused(paused);
}

float AudioService::attenuation(float distance, float minDistance, float maxDistance) {
  // OpenAL's inverse distance clamped model with a rolloff of 1, so what is logged is what is heard.
  minDistance = std::max(minDistance, 0.001f);
  // With a minimum of 1 and a maximum of 10, distance 4 gives 0.25 and anything beyond 10 stays at
  // 0.1, not silence. The inner max keeps the clamp's bounds in order.
  const float d = std::clamp(distance, minDistance, std::max(maxDistance, minDistance));
  return minDistance / d;
}

}  // namespace engine
