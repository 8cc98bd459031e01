/*
 * Runs the OpenAL service for real in child processes, once with no usable driver and once with a
 * device that writes its mix to a WAV file. A child reports through its exit code; the parent then
 * decodes the file it left and checks when the loudest sound came and that muting silenced the
 * rest. The timing rests on real sleeps, so the bounds leave some slack.
 */
#include "engine/audio/OpenAlAudio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "support/TempDir.h"
#include "support/WaveDevice.h"

namespace {

using namespace std::chrono_literals;

// A mono 330 Hz sine. The amplitude must stay within 0 to 1, or the scaled value no longer fits 16
// bits.
engine::AudioClip tone(double seconds, float amplitude) {
  const int rate = 22050;
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(amplitude * 32767 * std::sin(2 * M_PI * 330.0 * double(i) / rate));
  return engine::AudioClip("tone.wav", 1, rate, std::move(s));
}

// Each case opens the library in a child process of its own, so the configuration it sets is the one read.
TEST(OpenAlAudioTest, WithoutADeviceTheServiceIsSilentAndSaysSoOnce) {
  auto child = [] {
    ::setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
    ::setenv("ALSOFT_CONF", "/dev/null", 1);
    auto audio = engine::OpenAlAudio::open();
    const engine::AudioClip clip = tone(0.1, 0.5f);
    // Play still hands back a valid voice without a device, so callers need no special case for
    // silence.
    const bool played = static_cast<bool>(audio->play(clip, {}));
    audio->setMuted(true);
    audio->setPaused(true);
    ::_exit(!audio->audible() && played ? 0 : 1);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "no sound: no audio device could be opened");
}

TEST(OpenAlAudioTest, TheWaveDeviceHearsASoundWhenItIsPlayedAndNothingWhileMuted) {
  TempDir dir;
  const auto file = dir.path() / "out.wav";
  auto child = [&] {
    useWaveDevice(dir.path(), file);
    auto audio = engine::OpenAlAudio::open();
    // A code of its own, so a device that failed to open is not taken for some other failure.
    if (!audio->audible()) ::_exit(2);
    const engine::AudioClip quiet = tone(0.2, 0.1f), loud = tone(0.2, 0.8f);
    audio->prepare(quiet);
    audio->prepare(loud);
    std::this_thread::sleep_for(150ms);
    audio->play(quiet, {});
    std::this_thread::sleep_for(250ms);
    audio->play(loud, {});  // at about 0.4 s
    std::this_thread::sleep_for(300ms);
    audio->setMuted(true);
    audio->play(loud, {});  // at about 0.7 s, unheard
    std::this_thread::sleep_for(300ms);
    // _exit runs no destructors, so the service has to be closed by hand before the parent reads
    // the file.
    audio.reset();
    ::_exit(0);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  const auto heard = engine::AudioClip::decodeWav(bytes, "out.wav");
  ASSERT_GT(heard->duration(), 0.8);
  double peak = 0.0;
  const double at = loudestAt(*heard, &peak);
  EXPECT_GT(peak, 0.0);
  // The quiet tone sounds from about 0.15 s to 0.35 s and the loud one from about 0.4 s to 0.6 s,
  // so a peak inside these bounds belongs to the loud one.
  EXPECT_GT(at, 0.35);
  EXPECT_LT(at, 0.6);
  // After the mute there is silence, but for the device's dither.
  const auto& s = heard->samples();
  // Starts 0.05 s after the mute. Samples are interleaved, so the frame number is cut to a whole
  // number first and then multiplied by the channels.
  const std::size_t from = static_cast<std::size_t>(0.75 * heard->sampleRate()) * heard->channels();
  int after = 0;
  for (std::size_t i = from; i < s.size(); ++i) after = std::max(after, std::abs(int(s[i])));
  EXPECT_LT(after, 16);
}

}  // namespace
