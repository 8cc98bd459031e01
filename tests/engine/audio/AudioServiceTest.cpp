/*
 * Tests the voice pool shared by the audio backends: how long a sound counts as playing, which
 * voice is given up when the pool is full, and how muting, pausing and distance affect a play.
 * Probe derives from the recording backend and notes what the pool tells it to start, stop or
 * pause. Time comes from a clock variable that the tests move by hand, so no real waiting or sound
 * is involved. The play log is stamped with engine time instead, which is a separate clock.
 */
#include "engine/audio/AudioService.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace {

using engine::AudioClip;
using engine::AudioService;
using engine::PlayParams;
using engine::VoiceHandle;

// At 1000 samples per second in mono, the length in seconds times 1000 is the number of samples.
// They are silent, as only the length matters here.
AudioClip clipOf(const char* name, double seconds) {
  return AudioClip(name, 1, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000), 0));
}

PlayParams at(float volume, float pitch = 1.0f, bool loop = false) {
  PlayParams p;
  p.volume = volume;
  p.pitch = pitch;
  p.loop = loop;
  return p;
}

// What a backend is told, so the pool's decisions can be seen.
class Probe final : public engine::RecordingAudio {
 public:
  // The clock is captured by reference, so a change to the test's variable is seen at the next
  // query.
  explicit Probe(double& clock) : RecordingAudio([&clock] { return clock; }) {}
  std::vector<int> started, stopped;
  std::vector<bool> startedPaused;
  float master = 1.0f;
  std::vector<bool> pauses;

 protected:
  void startVoice(int voice, const AudioClip&, const PlayParams&, bool paused) override {
    started.push_back(voice);
    startedPaused.push_back(paused);
  }
  void stopVoice(int voice) override { stopped.push_back(voice); }
  void applyMasterGain(float gain) override { master = gain; }
  void applyPaused(bool paused) override { pauses.push_back(paused); }
};

class AudioServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time::reset(); }
  // Declared before the probe, which keeps a reference to it.
  double clock = 100.0;
  Probe audio{clock};
  AudioClip second = clipOf("second.wav", 1.0);
};

TEST_F(AudioServiceTest, ASoundEndsAfterItsLengthAtItsPitchAndALoopNever) {
  const VoiceHandle plain = audio.play(second, at(1.0f));
  const VoiceHandle fast = audio.play(second, at(1.0f, 2.0f));
  const VoiceHandle loop = audio.play(second, at(1.0f, 1.0f, true));
  // At double pitch the one-second clip lasts 0.5 s. The steps stop at 0.49, 0.51 and 1.01 s, just
  // before and after the fast end and then past the plain one.
  clock += 0.49;
  EXPECT_TRUE(audio.isPlaying(plain) && audio.isPlaying(fast) && audio.isPlaying(loop));
  clock += 0.02;
  EXPECT_FALSE(audio.isPlaying(fast));
  clock += 0.5;
  EXPECT_FALSE(audio.isPlaying(plain));
  clock += 1000.0;
  EXPECT_TRUE(audio.isPlaying(loop));
  EXPECT_EQ(audio.playingCount(), 1);
  audio.stop(loop);
  EXPECT_FALSE(audio.isPlaying(loop));
  EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(AudioServiceTest, AFullPoolGivesUpItsQuietestVoiceAndAmongEqualsTheOldest) {
  std::vector<VoiceHandle> voices;
  for (int i = 0; i < AudioService::kVoices; ++i) {
    // Volumes 0.5 except two quieter ones; the later of the two quiet ones is younger.
    const float volume = (i == 7 || i == 3) ? 0.2f : 0.5f;
    voices.push_back(audio.play(second, at(volume)));
    // Gives the voices distinct start times, so that the oldest one is well defined.
    clock += 0.001;
  }
  EXPECT_EQ(audio.playingCount(), AudioService::kVoices);
  const VoiceHandle a = audio.play(second, at(0.9f));
  // Voices 3 and 7 are equally quiet at 0.2, and 3 started earlier, so it goes first and 7
  // follows.
  EXPECT_EQ(a.index, 3);
  EXPECT_FALSE(audio.isPlaying(voices[3]));
  EXPECT_TRUE(audio.isPlaying(a));
  const VoiceHandle b = audio.play(second, at(0.9f));
  EXPECT_EQ(b.index, 7);
  const VoiceHandle c = audio.play(second, at(0.9f));
  EXPECT_EQ(c.index, 0);  // now all are 0.5 or louder: the oldest 0.5
  EXPECT_EQ(audio.stopped, (std::vector<int>{3, 7, 0}));
  EXPECT_EQ(audio.playingCount(), AudioService::kVoices);
  // A stale handle no longer touches the voice that took its place.
  audio.stop(voices[3]);
  EXPECT_TRUE(audio.isPlaying(a));
}

TEST_F(AudioServiceTest, AnEndedVoiceIsTakenBeforeAnyPlayingOne) {
  for (int i = 0; i < AudioService::kVoices; ++i)
    audio.play(second, at(i == 5 ? 0.1f : 1.0f, i == 9 ? 4.0f : 1.0f));
  clock += 0.5;  // voice 9 played at four times the speed and is over
  EXPECT_EQ(audio.play(second, at(1.0f)).index, 9);
}

TEST_F(AudioServiceTest, MutingSilencesEveryLaterPlayAtOnceUntilUnmuted) {
  audio.setMasterGain(0.5f);
  audio.play(second, at(0.8f));
  audio.setMuted(true);
  EXPECT_EQ(audio.master, 0.0f);
  audio.play(second, at(0.8f));
  audio.play(second, at(1.0f));
  audio.setMuted(false);
  EXPECT_EQ(audio.master, 0.5f);
  audio.play(second, at(1.0f));
  std::vector<float> gains;
  for (const auto& p : audio.plays()) gains.push_back(p.gain);
  // The logged gain is the volume times the master gain: 0.8 * 0.5 = 0.4, then 0 twice while
  // muted, then 1.0 * 0.5 = 0.5. Muting leaves the master gain itself unchanged.
  EXPECT_EQ(gains, (std::vector<float>{0.4f, 0.0f, 0.0f, 0.5f}));
  // Values above 1 are limited to 1.
  audio.setMasterGain(7.0f);
  EXPECT_EQ(audio.masterGain(), 1.0f);
}

TEST_F(AudioServiceTest, PausingHoldsTimeDropsOneShotsAndStartsLoopsHeld) {
  const VoiceHandle plain = audio.play(second, at(1.0f));
  clock += 0.5;
  audio.setPaused(true);
  clock += 60.0;
  EXPECT_TRUE(audio.isPlaying(plain));  // half a second left, whatever the wall clock did
  // A one-shot asked for during a pause is dropped and gives an empty handle, while a loop is
  // accepted and started in the paused state.
  EXPECT_FALSE(audio.play(second, at(1.0f)));
  const VoiceHandle loop = audio.play(second, at(0.3f, 1.0f, true));
  EXPECT_TRUE(loop);
  EXPECT_EQ(audio.startedPaused, (std::vector<bool>{false, true}));
  audio.setPaused(true);  // again: nothing new
  audio.setPaused(false);
  EXPECT_EQ(audio.pauses, (std::vector<bool>{true, false}));
  // Half a second was played before the pause, so 0.49 s more stays just within the one-second
  // clip and another 0.02 s ends it.
  clock += 0.49;
  EXPECT_TRUE(audio.isPlaying(plain));
  clock += 0.02;
  EXPECT_FALSE(audio.isPlaying(plain));
  EXPECT_TRUE(audio.isPlaying(loop));
  // The dropped one-shot is not in the log: the plain sound and the loop make two.
  EXPECT_EQ(audio.plays().size(), 2u);
}

TEST_F(AudioServiceTest, SpatialSoundsAreLoggedWithTheirDistanceFadingAndEngineTime) {
  audio.setListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  engine::Time::beginFrame(0.25f);
  struct Case {
    glm::vec3 at;
    float gain;
  };
  // Full up to the near distance (10), 10/d beyond it, and no further fading past the far one (50).
  for (const Case& c :
       {Case{{0, 0, 5}, 1.0f}, Case{{0, 20, 0}, 0.5f}, Case{{30, 0, 40}, 0.2f}, Case{{0, 0, 400}, 0.2f}}) {
    PlayParams p = at(1.0f);
    p.spatial = true;
    p.position = c.at;
    p.minDistance = 10.0f;
    p.maxDistance = 50.0f;
    audio.play(second, p);
    // The third position is 50 away, as 30 and 40 are the sides of a right triangle, giving 10 /
    // 50 = 0.2. At 400 the distance counts as 50, so the gain is again 0.2.
    EXPECT_NEAR(audio.plays().back().gain, c.gain, 1e-6f);
  }
  EXPECT_EQ(audio.plays().back().clip, "second.wav");
  EXPECT_FLOAT_EQ(audio.plays().back().time, 0.25f);
}

TEST_F(AudioServiceTest, TheLogKeepsTheLatestPlays) {
  // Runs one play more than the log may hold, with each play at its own engine time.
  for (std::size_t i = 0; i <= AudioService::kMaxRecordedPlays; ++i) {
    engine::Time::beginFrame(0.01f);
    audio.play(second, at(1.0f));
  }
  EXPECT_LE(audio.plays().size(), AudioService::kMaxRecordedPlays);
  EXPECT_FLOAT_EQ(audio.plays().back().time, engine::Time::time());
  // The first play was logged at 0.01, so a later time at the front shows that the oldest entry
  // was removed.
  EXPECT_GT(audio.plays().front().time, 0.01f);
}

TEST(NullAudioTest, LogsNothing) {
  engine::NullAudio audio;
  const AudioClip c = clipOf("c.wav", 1.0);
  // A play still returns a valid handle, so callers need not treat the silent backend differently.
  EXPECT_TRUE(audio.play(c, at(1.0f)));
  EXPECT_TRUE(audio.plays().empty());
  EXPECT_FALSE(audio.audible());
}

}  // namespace
