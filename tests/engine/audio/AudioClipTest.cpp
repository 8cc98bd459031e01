/*
 * Checks that sound files are decoded to 16-bit samples, that broken ones are refused with a
 * useful message, and that loaded clips are cached. WAV input is assembled in memory: fmt() makes
 * a format chunk's body, chunk() frames it, and wav() wraps the chunks in a RIFF header, so a test
 * can spoil exactly one part. Ogg Vorbis input comes from a fixture file and is judged by loudness
 * and pitch, since a lossy format gives no exact samples.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// RIFF stores numbers with the low byte first, whatever the host's order: 0x01020304 becomes 04 03
// 02 01.
void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The id must have at least four characters, as exactly four are copied. The size field gives the
// body without padding: a body of 3 bytes says 3 but takes up 4.
void chunk(Bytes& b, const char* id, const Bytes& body) {
  b.insert(b.end(), id, id + 4);
  put32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
}
// Builds the plain 16-byte body, or the extensible one of 40 bytes. In the extensible form the
// leading tag is a marker and the real format stands in the first two bytes of the 16-byte
// subformat, so the decoder has to look there.
Bytes fmt(int format, int channels, int rate, int bits, bool extensible = false) {
  Bytes f;
  put16(f, static_cast<std::uint16_t>(extensible ? 0xFFFE : format));
  put16(f, static_cast<std::uint16_t>(channels));
  put32(f, static_cast<std::uint32_t>(rate));
  put32(f, static_cast<std::uint32_t>(rate * channels * bits / 8));
  put16(f, static_cast<std::uint16_t>(channels * bits / 8));
  put16(f, static_cast<std::uint16_t>(bits));
  if (extensible) {
    put16(f, 22);
    put16(f, static_cast<std::uint16_t>(bits));
    put32(f, 0);
    put16(f, static_cast<std::uint16_t>(format));
    for (int i = 0; i < 14; ++i) f.push_back(0);
  }
  return f;
}
Bytes wav(const std::vector<std::pair<const char*, Bytes>>& chunks) {
  Bytes body{'W', 'A', 'V', 'E'};
  for (const auto& [id, c] : chunks) chunk(body, id, c);
  Bytes out{'R', 'I', 'F', 'F'};
  // The size counts "WAVE" and the chunks but not the 8 bytes of "RIFF" and the size itself, which
  // is why the body is built first.
  put32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

struct WavCase {
  const char* what;
  Bytes file;
  int channels;
  std::vector<std::int16_t> samples;
};

TEST(AudioClipTest, DecodesTheWavSampleFormatsTo16Bits) {
  const Bytes pcm16{0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80};  // 16384, -16384, 32767, -32768
  Bytes f32;
  for (float v : {0.5f, -1.0f, 2.0f}) {
    // Copies the bits of the float, since a cast would convert the value.
    std::uint32_t raw;
    std::memcpy(&raw, &v, 4);
    put32(f32, raw);
  }
  // Expected values follow from scaling to 16 bits. For 8-bit input, 128 is silence and 255 gives
  // 127 * 256 = 32512. The 24-bit value 0x4000AA keeps 0x4000, which is 16384. The float 0.5 gives
  // 16383.5 cut to 16383, and 2.0 is limited to 1.0 before scaling.
  const std::vector<WavCase> cases = {
      {"16-bit mono",
       wav({{"fmt ", fmt(1, 1, 22050, 16)}, {"data", pcm16}}),
       1,
       {16384, -16384, 32767, -32768}},
      {"16-bit stereo",
       wav({{"fmt ", fmt(1, 2, 22050, 16)}, {"data", pcm16}}),
       2,
       {16384, -16384, 32767, -32768}},
      {"8-bit unsigned", wav({{"fmt ", fmt(1, 1, 8000, 8)}, {"data", {128, 0, 255}}}), 1, {0, -32768, 32512}},
      {"24-bit keeps the top bits",
       wav({{"fmt ", fmt(1, 1, 48000, 24)}, {"data", {0xAA, 0x00, 0x40}}}),
       1,
       {16384}},
      {"float, clamped", wav({{"fmt ", fmt(3, 1, 44100, 32)}, {"data", f32}}), 1, {16383, -32767, 32767}},
      {"extensible PCM",
       wav({{"fmt ", fmt(1, 1, 22050, 16, true)}, {"data", pcm16}}),
       1,
       {16384, -16384, 32767, -32768}},
      {"odd chunk before the data is padded",
       wav({{"fmt ", fmt(1, 1, 22050, 16)}, {"LIST", {1, 2, 3}}, {"data", pcm16}}),
       1,
       {16384, -16384, 32767, -32768}},
      {"stereo drops a half frame",
       wav({{"fmt ", fmt(1, 2, 22050, 16)}, {"data", {1, 0, 2, 0, 3, 0}}}),
       2,
       {1, 2}},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto clip = engine::AudioClip::decodeWav(c.file, "test.wav");
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->samples(), c.samples);
  }
}

TEST(AudioClipTest, ATruncatedDataChunkKeepsWhatIsThere) {
  // The header still promises 2000 bytes after the cut, but 1000 are left, which makes 500 mono
  // frames of two bytes.
  Bytes file = wav({{"fmt ", fmt(1, 1, 22050, 16)}, {"data", Bytes(2000, 0)}});
  file.erase(file.end() - 1000, file.end());  // only shrinks: resize() trips a GCC bound warning here
  const auto clip = engine::AudioClip::decodeWav(file, "cut.wav");
  EXPECT_EQ(clip->frames(), 500u);
  EXPECT_NEAR(clip->duration(), 500.0 / 22050, 1e-9);
}

TEST(AudioClipTest, FaultyFilesAreRefusedNamingTheClipAndTheFault) {
  const Bytes data16{0, 0, 0, 0};
  const std::vector<std::pair<Bytes, std::string>> cases = {
      {Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE"},
      {Bytes{}, "not a RIFF/WAVE"},
      {wav({{"data", data16}}), "no fmt chunk"},
      {wav({{"fmt ", fmt(1, 1, 22050, 16)}}), "no data chunk"},
      {wav({{"fmt ", fmt(1, 3, 22050, 16)}, {"data", data16}}), "3 channels"},
      {wav({{"fmt ", fmt(2, 1, 22050, 4)}, {"data", data16}}), "sample format 2"},
      {wav({{"fmt ", fmt(1, 1, 0, 16)}, {"data", data16}}), "sample rate"},
      {wav({{"fmt ", Bytes(8, 0)}, {"data", data16}}), "short fmt"},
  };
  for (const auto& [file, why] : cases) {
    SCOPED_TRACE(why);
    try {
      engine::AudioClip::decodeWav(file, "sfx/bad.wav");
      // Reached only when decodeWav returns without throwing.
      ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("sfx/bad.wav"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
  }
}

// A file that cannot be opened gives an empty vector, not an error.
Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioClipTest, DecodesOggVorbis) {
  // A fifth of a second of a 440 Hz tone at half scale, 22050 Hz mono.
  const auto clip = engine::AudioClip::decode(readFile(VORLAITH_FIXTURES_DIR "/audio/tone.ogg"), "tone.ogg");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_NEAR(clip->duration(), 0.2, 0.01);
  int peak = 0, crossings = 0;
  for (std::size_t i = 1; i < clip->samples().size(); ++i) {
    peak = std::max(peak, std::abs(int(clip->samples()[i])));
    crossings += (clip->samples()[i - 1] < 0) != (clip->samples()[i] < 0);
  }
  EXPECT_NEAR(peak, 16384, 1000);
  // A tone crosses zero twice per period, so 440 Hz over 0.2 s gives about 176 crossings. The
  // count checks the pitch, and the peak near 16384 checks the level.
  EXPECT_NEAR(crossings, 2 * 440 * 0.2, 8);

  EXPECT_THROW(engine::AudioClip::decode(Bytes(100, 7), "noise.ogg"), std::runtime_error);
  EXPECT_THROW(engine::AudioClip::decode(Bytes(100, 7), "noise.mp3"), std::runtime_error);
}

TEST(AudioClipTest, LoadReadsAClipOnceAndGivesUpOnAMissingOne) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "audio");
  const Bytes file = wav({{"fmt ", fmt(1, 1, 22050, 16)}, {"data", {1, 0, 2, 0}}});
  std::ofstream(dir.path() / "audio/a.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // The data directory is global, so the old value is kept and put back at the end.
  const std::string before = engine::Resources::dataDir();
  engine::Resources::setDataDir(dir.path().string());
  engine::AudioClip::clearCache();

  const auto first = engine::AudioClip::load("audio/a.wav");
  ASSERT_TRUE(first);
  // With the file gone, a second load can succeed only from the cache, and the same pointer shows
  // that nothing was decoded again.
  std::filesystem::remove(dir.path() / "audio/a.wav");
  EXPECT_EQ(engine::AudioClip::load("audio/a.wav"), first);  // decoded once, kept
  EXPECT_EQ(engine::AudioClip::load("audio/missing.wav"), nullptr);
  EXPECT_EQ(engine::AudioClip::load("audio/missing.wav"), nullptr);

  // Drops the clip that came from the temporary directory, so a later test cannot receive it under
  // the same path.
  engine::AudioClip::clearCache();
  engine::Resources::setDataDir(before);
}

}  // namespace
