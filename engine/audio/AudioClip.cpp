/*
 * Turns WAV and Ogg Vorbis bytes into interleaved 16-bit samples and keeps loaded clips in a cache
 * shared by the process. load() and problem() read the file through readClip(), which hands the
 * bytes to decode(), and that picks the decoder by the name's extension. The decoders and the
 * constructor report faults by throwing through fail(); load() turns that into a logged line and
 * null, problem() into a returned text. One mutex guards the cache and is held while a clip is
 * read and decoded, so a second thread loading the same name waits and finds the first one's
 * result.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

std::atomic<std::uint64_t> g_nextClipId{1};

// Longest clip accepted: ten minutes of 48 kHz stereo, so a corrupt size field cannot ask for gigabytes.
constexpr std::size_t kMaxSamples = 48000u * 2u * 600u;

[[noreturn]] void fail(const std::string& name, const std::string& why) {
  throw std::runtime_error("audio clip " + name + ": " + why);
}

std::uint32_t u32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Scales by 32767 on both sides, so 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16383.
// Without the clamp a louder sample would not fit the 16 bits. NaN passes through the clamp, so
// the caller has to replace it first.
std::int16_t toPcm16(float v) {
  v = std::clamp(v, -1.0f, 1.0f);
  return static_cast<std::int16_t>(v * 32767.0f);
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      samples_(std::move(samples)),
      id_(g_nextClipId++) {
  if (channels_ < 1 || channels_ > 2) fail(name_, "has " + std::to_string(channels_) + " channels (1 or 2)");
  if (sampleRate_ < 1000 || sampleRate_ > 192000)
    fail(name_, "has a sample rate of " + std::to_string(sampleRate_) + " Hz");
  // Drops an incomplete last frame: 5 stereo samples become 4. The channel check above has to come
  // first, as 0 channels would divide by zero here.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<const AudioClip> AudioClip::decodeWav(std::span<const std::uint8_t> bytes, std::string name) {
  const std::uint8_t* d = bytes.data();
  const std::size_t n = bytes.size();
  if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
    fail(name, "is not a RIFF/WAVE file");
  int format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  // Walks the chunks, each an 8-byte header and a body. Unknown ones are skipped, and the walk
  // ends at the data chunk, so a fmt chunk must come before it.
  for (std::size_t at = 12; at + 8 <= n;) {
    const std::uint32_t size = u32(d + at + 4);
    const std::uint8_t* body = d + at + 8;
    const std::size_t room = n - at - 8;
    if (std::memcmp(d + at, "fmt ", 4) == 0) {
      if (size < 16 || room < 16) fail(name, "has a short fmt chunk");
      format = u16(body);
      channels = u16(body + 2);
      rate = u32(body + 4);
      bits = u16(body + 14);
      // WAVE_FORMAT_EXTENSIBLE: the real format is the first two bytes of the sub-format GUID.
      if (format == 0xFFFE && size >= 26 && room >= 26) format = u16(body + 24);
    } else if (std::memcmp(d + at, "data", 4) == 0) {
      data = body;
      dataSize = std::min<std::size_t>(size, room);  // a truncated file keeps what it has
      break;
    }
    // Chunks are padded to an even length, and the pad byte is not part of size: a 5-byte body
    // moves on by 8 + 5 + 1 = 14.
    at += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  if (format == 0) fail(name, "has no fmt chunk");
  if (!data) fail(name, "has no data chunk");
  if (channels < 1 || channels > 2) fail(name, "has " + std::to_string(channels) + " channels (1 or 2)");
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool real = format == 3 && bits == 32;
  if (!pcm && !real)
    fail(name, "has sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                   " bits (PCM 8/16/24/32 or 32-bit float)");
  // Only widths of 1 to 4 bytes get past the format check, so the division below is by a nonzero
  // width, and it drops a partial last sample.
  const std::size_t width = static_cast<std::size_t>(bits / 8);
  const std::size_t count = dataSize / width;
  if (count > kMaxSamples) fail(name, "is too long");
  std::vector<std::int16_t> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* s = data + i * width;
    if (real) {
      float f;
      const std::uint32_t raw = u32(s);
      std::memcpy(&f, &raw, sizeof f);
      // f == f is false only for NaN, which becomes silence.
      out[i] = toPcm16(f == f ? f : 0.0f);
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: 128 gives 0, 255 gives 32512 and 0
      // gives -32768.
      out[i] = static_cast<std::int16_t>((int(s[0]) - 128) << 8);
    } else {
      // The top 16 bits of a little-endian sample.
      out[i] = static_cast<std::int16_t>(s[width - 2] | s[width - 1] << 8);
    }
  }
  return std::make_shared<const AudioClip>(std::move(name), channels, static_cast<int>(rate), std::move(out));
}

std::shared_ptr<const AudioClip> AudioClip::decodeOgg(std::span<const std::uint8_t> bytes, std::string name) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) fail(name, "is too large");
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!v) fail(name, "is not an Ogg Vorbis stream (decoder error " + std::to_string(error) + ")");
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  if (info.channels < 1 || info.channels > 2) {
    stb_vorbis_close(v);
    fail(name, "has " + std::to_string(info.channels) + " channels (1 or 2)");
  }
  std::vector<std::int16_t> out;
  std::int16_t chunk[4096];
  for (;;) {
    // The last argument counts shorts, while the result counts frames per channel: a stereo call
    // returns at most 2048 frames, hence the multiplication below. Zero ends the stream.
    const int frames = stb_vorbis_get_samples_short_interleaved(v, info.channels, chunk, 4096);
    if (frames <= 0) break;
    out.insert(out.end(), chunk, chunk + frames * info.channels);
    // Checked after each chunk, so a long stream is stopped at most one chunk past the limit. The
    // decoder must be closed before fail() throws, since nothing else here frees it.
    if (out.size() > kMaxSamples) {
      stb_vorbis_close(v);
      fail(name, "is too long");
    }
  }
  stb_vorbis_close(v);
  return std::make_shared<const AudioClip>(std::move(name), info.channels, static_cast<int>(info.sample_rate),
                                           std::move(out));
}

std::shared_ptr<const AudioClip> AudioClip::decode(std::span<const std::uint8_t> bytes, std::string name) {
  auto endsWith = [&](const char* ext) {
    const std::size_t k = std::strlen(ext);
    return name.size() >= k && name.compare(name.size() - k, k, ext) == 0;
  };
  if (endsWith(".wav")) return decodeWav(bytes, std::move(name));
  if (endsWith(".ogg")) return decodeOgg(bytes, std::move(name));
  fail(name, "is neither .wav nor .ogg");
}

namespace {

struct ClipCache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips;
  std::set<std::string> failed;
};
ClipCache& cache() {
  static ClipCache c;
  return c;
}

std::shared_ptr<const AudioClip> readClip(const std::string& name) {
  const std::string path = Resources::dataDir() + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(name, "cannot be read from " + path);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return AudioClip::decode(bytes, name);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& name) {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  if (auto it = c.clips.find(name); it != c.clips.end()) return it->second;
  // A name that failed once is not read again until clearCache(), which keeps a faulty clip from
  // being logged on each play.
  if (c.failed.count(name)) return nullptr;
  try {
    auto clip = readClip(name);
    c.clips.emplace(name, clip);
    return clip;
  } catch (const std::exception& e) {
    c.failed.insert(name);
    log::error(e.what());
    return nullptr;
  }
}

// A success is cached, so a later load() has no work left. A failure is not added to failed, so
// load() still tries the file and logs it itself.
std::string AudioClip::problem(const std::string& name) {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  if (c.clips.count(name)) return {};
  try {
    c.clips.emplace(name, readClip(name));
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

void AudioClip::clearCache() {
  ClipCache& c = cache();
  std::lock_guard lock(c.mutex);
  c.clips.clear();
  c.failed.clear();
}

}  // namespace engine
