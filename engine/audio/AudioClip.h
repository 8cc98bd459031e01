#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound decoded once into 16-bit PCM: WAV (PCM 8/16/24/32-bit or 32-bit float) or Ogg Vorbis.
// Clips are immutable after decoding and shared; a backend keeps its own copy of the samples.
class AudioClip {
 public:
  AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // Interleaved frames.
  const std::vector<std::int16_t>& samples() const { return samples_; }
  std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  double duration() const { return static_cast<double>(frames()) / sampleRate_; }
  // Distinct per decoded clip within the run; backends key their buffers on it.
  std::uint64_t id() const { return id_; }

  // Throw std::runtime_error naming the clip and what is wrong.
  static std::shared_ptr<const AudioClip> decodeWav(std::span<const std::uint8_t> bytes, std::string name);
  static std::shared_ptr<const AudioClip> decodeOgg(std::span<const std::uint8_t> bytes, std::string name);
  // By extension (.wav or .ogg).
  static std::shared_ptr<const AudioClip> decode(std::span<const std::uint8_t> bytes, std::string name);

  // A clip named in data ("audio/fire.ogg" under the data folder), read and decoded on first use and kept for
  // the run. Null, with one logged line per name, when the file is missing or faulty.
  static std::shared_ptr<const AudioClip> load(const std::string& name);
  // Why load() would give null for this name ("" when it would not), without logging: for --check-data.
  static std::string problem(const std::string& name);
  // Forgets what load() kept (tests that change the data folder).
  static void clearCache();

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<std::int16_t> samples_;
  std::uint64_t id_;
};

}  // namespace engine
