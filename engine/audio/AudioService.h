#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class AudioClip;

// How one sound is played. Spatial sounds sit at `position` in the world and fade with distance from the
// listener (full up to minDistance, inverse distance beyond it, no further fading past maxDistance).
struct PlayParams {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool spatial = false;
  glm::vec3 position{0.0f};
  float minDistance = 10.0f;
  float maxDistance = 500.0f;
};

// A playing sound; stale once its voice has ended or been taken by another sound.
struct VoiceHandle {
  int index = -1;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index >= 0; }
};

// One play as the recording service logs it: engine time, and the gain it started with (volume × master gain
// × distance fading at the start; 0 when muted).
struct AudioPlay {
  std::string clip;
  double time = 0.0;
  float gain = 0.0f;
};

// Sound for the game: a fixed pool of voices over a backend, a master gain with mute, a listener and a pause
// switch. Main thread only; a backend mixes on its own (OpenAL's thread, the browser's audio graph), so no
// call here waits for mixing. Starting a sound allocates nothing: when every voice is busy the quietest one
// (the oldest among equals) is taken.
class AudioService {
 public:
  static constexpr int kVoices = 32;
  using Clock = std::function<double()>;  // seconds, monotonic

  // The clock times voices so the pool knows when a sound has ended; by default the steady clock.
  explicit AudioService(Clock clock = {});
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;
  virtual ~AudioService() = default;

  // Makes the clip ready to play (a backend uploads it once). play() does it too, but a first play then pays
  // for the upload.
  void prepare(const AudioClip& clip);
  // While paused, a one-shot sound is dropped and a loop starts paused. The clip must outlive the sound.
  VoiceHandle play(const AudioClip& clip, const PlayParams& params);
  void stop(VoiceHandle voice);
  void stopAll();
  bool isPlaying(VoiceHandle voice) const;
  void setPosition(VoiceHandle voice, const glm::vec3& position);
  int playingCount() const;

  void setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);
  const glm::vec3& listenerPosition() const { return listenerPosition_; }

  // The player's volume setting: muting silences every sound at once, playing or to come.
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  void setMasterGain(float gain);
  float masterGain() const { return masterGain_; }
  float effectiveMasterGain() const { return muted_ ? 0.0f : masterGain_; }

  // The game is hidden (window minimized, page hidden): sounds hold where they are and resume together.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  // Plays are logged only while recording is on (the recording backend; tests of a real device).
  void setRecording(bool on) { recording_ = on; }
  bool recording() const { return recording_; }
  const std::vector<AudioPlay>& plays() const { return plays_; }
  static constexpr std::size_t kMaxRecordedPlays = 2000;  // the oldest go first beyond this

  // The gain the distance model gives a spatial sound at `distance` from the listener.
  static float attenuation(float distance, float minDistance, float maxDistance);

  // Whether sound reaches a device; false for the null and recording services.
  virtual bool audible() const { return false; }

 protected:
  // The backend's side. Voices are numbered 0..kVoices-1; a voice is stopped before it is started again.
  virtual void prepareClip(const AudioClip&) {}
  virtual void startVoice(int, const AudioClip&, const PlayParams&, bool /*startPaused*/) {}
  virtual void stopVoice(int) {}
  virtual void moveVoice(int, const glm::vec3&) {}
  virtual void applyListener(const glm::vec3&, const glm::vec3&, const glm::vec3&) {}
  virtual void applyMasterGain(float) {}
  virtual void applyPaused(bool) {}

 private:
  struct Voice {
    bool active = false;
    bool loop = false;
    double start = 0.0;
    double end = 0.0;  // on the clock; loops never end
    float volume = 0.0f;
    std::uint32_t generation = 0;
  };

  double now() const;
  bool live(const Voice& v, double at) const { return v.active && (v.loop || at < v.end); }
  int pickVoice(double at) const;
  void record(const AudioClip& clip, float gain);

  Clock clock_;
  double pausedAt_ = 0.0;
  double pausedTotal_ = 0.0;  // clock time spent paused, which voices do not count
  std::array<Voice, kVoices> voices_{};
  glm::vec3 listenerPosition_{0.0f};
  float masterGain_ = 1.0f;
  bool muted_ = false;
  bool paused_ = false;
  bool recording_ = false;
  std::vector<AudioPlay> plays_;
};

// Silent: no device, nothing logged. What a failing device degrades to.
class NullAudio : public AudioService {
 public:
  using AudioService::AudioService;
};

// Silent, and logs each play (clip, engine time, gain): for --headless, automation and tests.
class RecordingAudio : public AudioService {
 public:
  explicit RecordingAudio(Clock clock = {}) : AudioService(std::move(clock)) { setRecording(true); }
};

}  // namespace engine
