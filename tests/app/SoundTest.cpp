// What the shipped game sounds like, heard through the recording service and, in one case, a real OpenAL
// device writing a WAV file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/Bot.h"
#include "app/ShotPredictor.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlAudio.h"
#include "engine/services/LocalAttribution.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/MemoryAnalytics.h"
#include "game/ui/PenguinToggle.h"
#include "support/SessionTest.h"
#include "support/TempDir.h"
#include "support/WaveDevice.h"

namespace {

using nlohmann::json;

const std::string kData = VORLAITH_DATA_DIR;

class SoundTest : public apptest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    engine::AudioClip::clearCache();
  }
  void TearDown() override {
    SessionTest::TearDown();
    engine::AudioClip::clearCache();
  }
  void StartGame() { Start(kData, app::GameSession::gameScenePath(kData)); }

  // The plays of the shot and result sounds, in order, without the UI's clicks and ticks and the wind.
  static std::vector<std::string> Story(const json& state) {
    static const std::set<std::string> kept = {"audio/fire.ogg", "audio/whistle.ogg", "audio/explosion.ogg",
                                               "audio/win.ogg", "audio/loss.ogg"};
    std::vector<std::string> out;
    for (const json& p : state["audio"])
      if (kept.contains(p["clip"].get<std::string>())) out.push_back(p["clip"].get<std::string>().substr(6));
    return out;
  }
  static json Play(const json& state, const std::string& clip) {
    for (const json& p : state["audio"])
      if (p["clip"] == "audio/" + clip) return p;
    return json();
  }
};

TEST_F(SoundTest, AWonLevelSoundsEachShotsFireWhistleAndExplosionAndThenTheWinSting) {
  StartGame();
  app::Bot bot(session->runtime(), session->driver(), 1);
  std::vector<std::vector<std::string>> shots;
  bot.onShot = [&](const app::Bot::Shot&) { shots.push_back(Story(State())); };
  const app::Bot::LevelResult result = bot.playLevel();
  ASSERT_TRUE(result.won) << result.reason;
  ASSERT_FALSE(shots.empty());
  EXPECT_EQ(shots.front(), (std::vector<std::string>{"fire.ogg", "whistle.ogg", "explosion.ogg"}));
  Send({{"cmd", "advance"}, {"seconds", 4.5}});
  const json s = State();
  ASSERT_EQ(s["screen"], "WinUI");
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < shots.size(); ++i)
    expected.insert(expected.end(), {"fire.ogg", "whistle.ogg", "explosion.ogg"});
  expected.push_back("win.ogg");
  EXPECT_EQ(Story(s), expected);

  // The wind plays from the start; the buttons click; the shell's sounds are placed and fade with distance.
  EXPECT_FALSE(Play(s, "ambient.ogg").is_null());
  EXPECT_FALSE(Play(s, "click.ogg").is_null());
  const float boom = Play(s, "explosion.ogg")["gain"].get<float>();
  EXPECT_GT(boom, 0.0f);
  EXPECT_LE(boom, 1.0f);
  EXPECT_LT(Play(s, "explosion.ogg")["time"].get<float>(), Play(s, "win.ogg")["time"].get<float>() - 3.5f);
}

TEST_F(SoundTest, ALostLevelEndsWithTheLossSting) {
  StartGame();
  app::Bot bot(session->runtime(), session->driver(), 1);
  std::string error;
  ASSERT_TRUE(bot.waitForGame(error)) << error;
  Send({{"cmd", "click"}, {"path", "UI/Start/PlayButton"}});  // when the start screen is up
  Send({{"cmd", "frames"}, {"n", 30}});
  const int budget = State()["shellBudget"].get<int>();
  const app::ShotPredictor predictor(scene());
  float missH = -1;
  for (float h = 0; h <= 100 && missH < 0; h += 5)
    if (!predictor.outcome(h, 0).hit) missH = h;
  ASSERT_GE(missH, 0);
  for (int shot = 0; shot < budget; ++shot) {  // every shot aimed away from every unit
    ASSERT_TRUE(Send({{"cmd", "sliders"}, {"h", missH}, {"v", 0}})["ok"].get<bool>());
    json click = Send({{"cmd", "click"}, {"path", "UI/Play/FireButton"}});
    for (int wait = 0; wait < 10 && !click["ok"].get<bool>(); ++wait) {
      Send({{"cmd", "advance"}, {"seconds", 1}});
      click = Send({{"cmd", "click"}, {"path", "UI/Play/FireButton"}});
    }
    ASSERT_TRUE(click["ok"].get<bool>()) << "shot " << shot << ": " << State().dump();
    Send({{"cmd", "advance"}, {"seconds", 10}});  // the flight, the explosion and the loss screen
  }
  Send({{"cmd", "advance"}, {"seconds", 4}});
  const json s = State();
  ASSERT_EQ(s["mode"], "LossMode") << s.dump();
  ASSERT_EQ(s["screen"], "LossUI");
  const auto story = Story(s);
  ASSERT_FALSE(story.empty());
  EXPECT_EQ(story.back(), "loss.ogg");
  EXPECT_EQ(std::count(story.begin(), story.end(), "fire.ogg"), budget);
}

TEST_F(SoundTest, TurningTheVolumeOffSilencesEveryLaterPlay) {
  StartGame();
  app::Bot bot(session->runtime(), session->driver(), 1);
  std::string error;
  ASSERT_TRUE(bot.waitForGame(error)) << error;
  // What the settings panel's volume control does when clicked.
  Get<game::PenguinToggle>("UI/Start/Settings/VolumeToggle").Switch();
  const std::size_t before = State()["audio"].size();
  const app::Bot::LevelResult result = bot.playLevel();
  ASSERT_TRUE(result.won) << result.reason;
  const json s = State();
  ASSERT_GT(s["audio"].size(), before + 3);
  for (std::size_t i = before; i < s["audio"].size(); ++i)
    EXPECT_EQ(s["audio"][i]["gain"], 0.0) << s["audio"][i];
  EXPECT_EQ(Send({{"cmd", "prefs"}})["prefs"]["_Volume_"], 0);
}

// The game heard through OpenAL Soft's wave backend, in real time: the loudest moment of the recording is the
// explosion, and it comes right after the game plays it. Each run is a child process of its own, so builds
// without one (the browser's) leave it out.
#if GTEST_HAS_DEATH_TEST
TEST_F(SoundTest, ARealDeviceHearsTheExplosionWhenItHappens) {
  // The device mixes on a thread of its own in real time, and a loaded machine can hold one run's mixing back
  // by a few milliseconds; so a late run is tried again, up to three runs, and every late run is reported.
  std::string late;
  bool onTime = false;
  for (int run = 1; run <= 3 && !onTime; ++run) {
    TempDir dir;
    const auto file = dir.path() / "heard.wav";
    const auto times = dir.path() / "times.txt";
    auto child = [&] {
      useWaveDevice(dir.path(), file);
      auto audio = engine::OpenAlAudio::open();
      if (!audio->audible()) ::_exit(2);
      audio->setRecording(true);
      const auto opened = std::chrono::steady_clock::now();
      engine::AudioService* heard = audio.get();
      engine::Services services(std::make_unique<engine::LocalHaptics>(),
                                std::make_unique<engine::MemoryAnalytics>(),
                                std::make_unique<engine::LocalAttribution>(), std::move(audio));
      engine::Services::use(services);
      StartGame();
      app::Bot bot(session->runtime(), session->driver(), 1);
      std::string error;
      if (!bot.waitForGame(error)) ::_exit(3);
      Send({{"cmd", "click"}, {"path", "UI/Start/PlayButton"}});
      Send({{"cmd", "frames"}, {"n", 30}});
      const app::ShotPredictor predictor(scene());
      std::pair<float, float> aim{-1, -1};
      for (float v = 0; v <= 100 && aim.first < 0; v += 10)
        for (float h = 0; h <= 100 && aim.first < 0; h += 5)
          if (const auto o = predictor.outcome(h, v); o.hit && !o.friendly) aim = {h, v};
      if (aim.first < 0) ::_exit(4);
      Send({{"cmd", "sliders"}, {"h", aim.first}, {"v", aim.second}});
      Send({{"cmd", "frames"}, {"n", 2}});
      Send({{"cmd", "click"}, {"path", "UI/Play/FireButton"}});
      // Frames paced like a window's, so what the device mixes lines up with the game's clock.
      auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
      };
      auto exploded = [&] {
        for (const auto& p : heard->plays())
          if (p.clip == "audio/explosion.ogg") return true;
        return false;
      };
      double from = -1, to = -1;
      for (int frame = 0; frame < 60 * 8 && from < 0; ++frame) {
        const double before = seconds();
        Send({{"cmd", "frames"}, {"n", 1}});
        if (exploded()) from = before, to = seconds();
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
      }
      if (from < 0) ::_exit(5);
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      std::ofstream(times) << from << " " << to << "\n";
      session.reset();
      engine::Services::reset();
      ::_exit(0);
    };
    ASSERT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    double from = 0, to = 0;
    std::ifstream(times) >> from >> to;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const auto recording = engine::AudioClip::decodeWav(bytes, "heard.wav");
    double peak = 0;
    const double loudest = loudestAt(*recording, &peak);
    ASSERT_GT(peak, 0.0);
    // Its loudest 10 ms starts within 100 ms after the play, and ends after it; or, as the device mixes a
    // period at a time behind its clock, up to two periods before.
    if (loudest + 0.01 + 2 * kWavePeriodSeconds >= from && loudest <= to + 0.1)
      onTime = true;
    else
      late += "run " + std::to_string(run) + ": loudest at " + std::to_string(loudest) +
              " s, the explosion played between " + std::to_string(from) + " and " + std::to_string(to) +
              " s\n";
  }
  EXPECT_TRUE(onTime) << late;
}
#endif

// The shipped clips are Ogg Vorbis, whose encoder may pad a clip's end or shift its start: each decodes to
// exactly the length it was made with, and the wind, which loops, has no click where its end meets its start.
TEST(ShippedSoundTest, EveryClipDecodesToItsMadeLengthAndTheWindLoopsWithoutAClick) {
  const std::vector<std::pair<std::string, std::size_t>> made = {
      {"ambient", 176400}, {"click", 1102}, {"explosion", 44100}, {"fire", 15434},     {"loss", 39690},
      {"purchase", 9481},  {"tick", 551},   {"upgrade", 15876},   {"whistle", 110250}, {"win", 35721}};
  for (const auto& [name, frames] : made) {
    std::ifstream in(kData + "/audio/" + name + ".ogg", std::ios::binary);
    ASSERT_TRUE(in) << name;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const auto clip = engine::AudioClip::decode(bytes, name + ".ogg");
    EXPECT_EQ(clip->channels(), 1) << name;
    EXPECT_EQ(clip->sampleRate(), 22050) << name;
    EXPECT_EQ(clip->frames(), frames) << name;
    if (name != "ambient") continue;

    // Roughness: the RMS of the second difference over 64 samples, around the seam of the clip played
    // twice, against the same measure all through the clip. A cut without its crossfade stands out at
    // about 1.6 times the roughest inside window; the shipped seam is rougher than only a third of them.
    const std::vector<std::int16_t>& x = clip->samples();
    const std::size_t n = x.size();
    auto at = [&](std::size_t i) { return static_cast<double>(x[i % n]); };
    auto roughness = [&](std::size_t centre) {
      double sum = 0;
      for (std::size_t i = centre - 32; i < centre + 32; ++i) {
        const double d = at(i) - 2 * at(i - 1) + at(i - 2);
        sum += d * d;
      }
      return std::sqrt(sum / 64);
    };
    std::vector<double> inside;
    for (std::size_t c = 64; c + 64 < n; c += 64) inside.push_back(roughness(c));
    std::sort(inside.begin(), inside.end());
    const double seam = roughness(n);
    EXPECT_LE(seam, inside[inside.size() * 99 / 100]) << "the wind's seam clicks";
  }
}

}  // namespace
