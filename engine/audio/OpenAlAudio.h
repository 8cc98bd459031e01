#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioService.h"

namespace engine {

// Sound through OpenAL: OpenAL Soft on the desktop (which mixes on its own thread), emscripten's OpenAL over
// Web Audio in the browser. Each voice is one OpenAL source; each clip is uploaded once into a buffer.
class OpenAlAudio final : public AudioService {
 public:
  // The default device, or a silent service (with one logged line saying why) when there is none or it fails.
  static std::unique_ptr<AudioService> open(Clock clock = {});
  ~OpenAlAudio() override;

  bool audible() const override { return true; }

 protected:
  void prepareClip(const AudioClip& clip) override;
  void startVoice(int voice, const AudioClip& clip, const PlayParams& params, bool startPaused) override;
  void stopVoice(int voice) override;
  void moveVoice(int voice, const glm::vec3& position) override;
  void applyListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
  void applyMasterGain(float gain) override;
  void applyPaused(bool paused) override;

 private:
  struct Device;
  OpenAlAudio(std::unique_ptr<Device> device, Clock clock);

  std::unique_ptr<Device> device_;
  std::array<unsigned, kVoices> sources_{};
  std::array<bool, kVoices> held_{};                     // paused by setPaused, to be resumed with it
  std::unordered_map<std::uint64_t, unsigned> buffers_;  // by clip id
};

}  // namespace engine
