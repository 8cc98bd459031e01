/*
 * Drives audio sources, their per-frame system and the preloader against an audio service that
 * records requests instead of sounding. The fixture writes a short clip into a temporary data
 * folder, installs services that own the probe and keeps a raw pointer to it for the assertions.
 * Scenes are begun by hand, and endFrame stands for the late step at which enabled sources start
 * and the listener and spatial voices are placed. Teardown goes from the scene to the services it
 * sounds through, then to the clip cache and data folder.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPreload.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalAttribution.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/Services.h"
#include "support/TempDir.h"

namespace {

using engine::AudioSource;

// Records what the backend is asked to move.
class SourceProbe final : public engine::RecordingAudio {
 public:
  std::vector<glm::vec3> moves;
  std::vector<glm::vec3> listener;
  std::vector<std::string> prepared;

 protected:
  void prepareClip(const engine::AudioClip& c) override { prepared.push_back(c.name()); }
  void moveVoice(int, const glm::vec3& p) override { moves.push_back(p); }
  void applyListener(const glm::vec3& p, const glm::vec3&, const glm::vec3&) override {
    listener.push_back(p);
  }
};

// A data folder with one half-second clip, and services whose audio is the probe.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::reset();
    std::filesystem::create_directories(dir.path() / "audio");
    std::vector<std::uint8_t> wav = {'R', 'I', 'F',  'F',  0,   0,   0,    0,    'W',  'A', 'V',
                                     'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,    1,   0,
                                     1,   0,   0xE8, 0x03, 0,   0,   0xD0, 0x07, 0,    0,   2,
                                     0,   16,  0,    'd',  'a', 't', 'a',  0xE8, 0x03, 0,   0};
    // The size is read while the vector still holds only the header, so exactly 1000 zero bytes
    // follow it. Silence will do, since the tests look at recorded plays and not at samples.
    wav.resize(wav.size() + 1000, 0);  // 500 frames at 1 kHz
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a clip can be read from the file.
    std::ofstream(dir.path() / "audio/half.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    // Kept so that TearDown can give the process its former data folder back.
    before = engine::Resources::dataDir();
    engine::Resources::setDataDir(dir.path().string());
    // Every test uses the same clip names in a folder of its own, so no clip cached by an earlier
    // test may answer for them.
    engine::AudioClip::clearCache();
    auto probe = std::make_unique<SourceProbe>();
    // Taken before the move below. The services own the probe, so this pointer is good only as
    // long as they are.
    audio = probe.get();
    services = std::make_unique<engine::Services>(
        std::make_unique<engine::LocalHaptics>(), std::make_unique<engine::MemoryAnalytics>(),
        std::make_unique<engine::LocalAttribution>(), std::move(probe));
    // The services are handed over by reference, so the fixture must hold them until TearDown
    // calls reset.
    engine::Services::use(*services);
  }
  void TearDown() override {
    // Goes first, while the services are still installed, because a scene that ends stops its
    // sounds through them.
    scene.reset();
    engine::Services::reset();
    engine::AudioClip::clearCache();
    engine::Resources::setDataDir(before);
  }

  // Called before begin, it returns a source that has not been enabled yet, so a test can still
  // set playOnEnable or hide the object.
  AudioSource& source(const char* name, const char* clip = "audio/half.wav") {
    auto& s = scene->createObject(name).addComponent<AudioSource>();
    s.clip = engine::ClipRef(clip);
    return s;
  }
  // Runs the audio system's late step alone: no Start, no Update and no clock.
  void endFrame() { scene->system<engine::AudioSystem>().afterLateUpdate(); }
  // Lists every play since SetUp, in order. Sounds that have since stopped stay in the list, so it
  // shows what started and not what is sounding.
  std::vector<std::string> clips() const {
    std::vector<std::string> out;
    for (const auto& p : audio->plays()) out.push_back(p.clip);
    return out;
  }

  // Members are destroyed from last to first, so the services outlive the scene and the folder
  // outlives both.
  TempDir dir;
  std::string before;
  std::unique_ptr<engine::Services> services;
  SourceProbe* audio = nullptr;
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
};

TEST_F(AudioSourceTest, PlaysOnEnableAndStopsWhenDisabledOrDestroyed) {
  AudioSource& onEnable = source("Sting");
  onEnable.playOnEnable = true;
  // Hidden before begin, so begin does not enable it and the first endFrame has nothing to start.
  onEnable.gameObject().setActive(false);
  AudioSource& manual = source("Click");
  scene->begin();
  endFrame();
  EXPECT_TRUE(audio->plays().empty());
  onEnable.gameObject().setActive(true);
  // Enabling only marks the source as pending; the sound itself starts in the endFrame that
  // follows.
  EXPECT_TRUE(onEnable.pending());
  endFrame();
  EXPECT_TRUE(onEnable.isPlaying());
  // An explicit Play does not wait for the end of the frame.
  manual.Play();
  EXPECT_TRUE(manual.isPlaying());
  onEnable.gameObject().setActive(false);
  EXPECT_FALSE(onEnable.isPlaying());
  // Copied out now, because the source is gone after the flush and the voice can then be asked
  // about only through the service.
  const engine::VoiceHandle voice = manual.voice();
  scene->destroy(manual.gameObject());
  scene->flushDestroyed();
  EXPECT_FALSE(audio->isPlaying(voice));
  // One play from each source; hiding the one and destroying the other took nothing off the
  // record.
  EXPECT_EQ(clips(), (std::vector<std::string>{"audio/half.wav", "audio/half.wav"}));
  EXPECT_EQ(audio->playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayedOnEnableItStartsWhereItStandsAtTheEndOfTheFrame) {
  auto& cam = scene->createObject("Camera");
  // Left at the origin, so the distance to the listener is simply the z of the sound.
  cam.addComponent<engine::Camera>();
  AudioSource& blast = source("Blast");
  blast.playOnEnable = true;
  blast.spatial = true;
  blast.gameObject().setActive(false);
  AudioSource& flicker = source("Flicker");
  flicker.playOnEnable = true;
  flicker.gameObject().setActive(false);
  scene->begin();
  endFrame();
  // Shown, then moved into place in the same frame, as a copy of a template is.
  blast.gameObject().setActive(true);
  blast.transform().setPosition({0, 0, 40});
  // Shown and hidden again within the frame: never heard.
  flicker.gameObject().setActive(true);
  flicker.gameObject().setActive(false);
  endFrame();
  ASSERT_EQ(clips(), std::vector<std::string>{"audio/half.wav"});
  // At 40 away with full volume up to 10 the gain is 10 / 40 = 0.25. A sound started at the moment
  // of enabling would have stood at the origin and had gain 1.
  EXPECT_NEAR(audio->plays()[0].gain, 0.25f, 1e-5f);
  EXPECT_TRUE(blast.isPlaying());
  // A second frame shows that the pending start was used up and does not play again.
  endFrame();
  EXPECT_EQ(audio->plays().size(), 1u);
}

TEST_F(AudioSourceTest, AMissingClipPlaysNothing) {
  AudioSource& s = source("Nothing", "audio/none.wav");
  // An empty reference is a different case from a name without a file, and it must be just as
  // quiet.
  AudioSource& empty = source("Empty", "");
  scene->begin();
  s.Play();
  empty.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(audio->plays().empty());
}

TEST_F(AudioSourceTest, SpatialSoundsFollowTheirObjectAndTheListenerTheMainCamera) {
  auto& cam = scene->createObject("Camera");
  cam.addComponent<engine::Camera>();
  cam.transform().setPosition({0, 0, -20});
  AudioSource& shell = source("Shell");
  shell.spatial = true;
  // Looping keeps the voice sounding over the frames below, so every move it gets can be counted.
  shell.loop = true;
  AudioSource& ui = source("Click");
  scene->begin();
  auto& system = scene->system<engine::AudioSystem>();
  // Places the listener before anything plays, since the gain of the Play below is worked out from
  // that position.
  system.afterLateUpdate();
  ASSERT_EQ(audio->listener.size(), 1u);
  EXPECT_EQ(audio->listener.back(), glm::vec3(0, 0, -20));
  shell.transform().setPosition({0, 0, 40});
  shell.Play();
  ui.Play();
  // Heard from where the listener stands: 60 away, full volume up to 10.
  EXPECT_NEAR(audio->plays()[0].gain, 1.0f / 6.0f, 1e-4f);
  // The source is not spatial, so distance leaves its gain at exactly 1.
  EXPECT_EQ(audio->plays()[1].gain, 1.0f);
  system.afterLateUpdate();
  shell.transform().setPosition({5, 5, 5});
  cam.transform().setPosition({1, 2, 3});
  system.afterLateUpdate();
  EXPECT_EQ(audio->listener.back(), glm::vec3(1, 2, 3));
  // Only the spatial one is moved; it is moved every frame while it sounds.
  EXPECT_EQ(audio->moves, (std::vector<glm::vec3>{{0, 0, 40}, {5, 5, 5}}));
  // A stopped voice gets no more moves, so the count stays at the two made while it sounded.
  shell.Stop();
  system.afterLateUpdate();
  EXPECT_EQ(audio->moves.size(), 2u);
}

TEST_F(AudioSourceTest, ALoopRestartsAndOneShotsOverlap) {
  AudioSource& loop = source("Ambient");
  loop.loop = true;
  AudioSource& shot = source("Shot");
  scene->begin();
  loop.Play();
  loop.Play();
  shot.Play();
  shot.Play();
  // The second Play of the loop replaces its voice, which leaves one, while the two shots sound
  // side by side: 1 + 2 = 3.
  EXPECT_EQ(audio->playingCount(), 3);
}

TEST_F(AudioSourceTest, TheScenesSoundsEndWithIt) {
  AudioSource& loop = source("Ambient");
  loop.loop = true;
  loop.playOnEnable = true;
  scene->begin();
  endFrame();
  EXPECT_EQ(audio->playingCount(), 1);
  // Nothing stops the source by hand; the end of the scene alone must silence the loop.
  scene.reset();
  EXPECT_EQ(audio->playingCount(), 0);
}

// One decode a frame, from the first frame on; what is decoded is kept, so a later play reads no file.
TEST_F(AudioSourceTest, APreloadDecodesOneClipAFrameAndKeepsThem) {
  // The same sound under a second name, so that the two decodes can be told apart in the record.
  std::filesystem::copy_file(dir.path() / "audio/half.wav", dir.path() / "audio/other.wav");
  auto& preload = scene->createObject("Sounds").addComponent<engine::AudioPreload>();
  // Two usable entries with an empty and a missing one between them. The first frame takes
  // half.wav, the second gets past the empty entry and spends itself on the missing one, and the
  // third takes other.wav.
  preload.clips = {engine::ClipRef("audio/half.wav"), engine::ClipRef(), engine::ClipRef("audio/none.wav"),
                   engine::ClipRef("audio/other.wav")};
  scene->begin();
  EXPECT_TRUE(audio->prepared.empty());
  auto frame = [&] {
    scene->runStarts();
    scene->update();
  };
  frame();
  EXPECT_EQ(audio->prepared, std::vector<std::string>{"audio/half.wav"});
  frame();  // the empty entry is passed over; the missing clip is logged and skipped
  EXPECT_EQ(audio->prepared, std::vector<std::string>{"audio/half.wav"});
  // A frame that prepared nothing does not mean the end: other.wav is still waiting.
  EXPECT_FALSE(preload.done());
  frame();
  EXPECT_TRUE(preload.done());
  EXPECT_EQ(audio->prepared, (std::vector<std::string>{"audio/half.wav", "audio/other.wav"}));
  frame();
  EXPECT_EQ(audio->prepared.size(), 2u);

  // With the file gone, the Play below can succeed only from the samples the preload kept.
  std::filesystem::remove(dir.path() / "audio/other.wav");
  AudioSource& s = source("Later", "audio/other.wav");
  s.Play();
  EXPECT_TRUE(s.isPlaying());
}

}  // namespace
