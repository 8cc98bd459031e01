/*
 * Checks that the two stored switches, vibration and volume, reach the toggles on screen and the
 * haptics and audio services. The fixture wires a panel by hand in a bare scene, begins it, and
 * then compares places that must agree: the preference store, the toggle with its icon, and the
 * service. Preferences and services are global state, so they are reset around the tests. The last
 * test repeats the vibration check in the game's own scene.
 */
#include "game/ui/Settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "engine/ui/UiImage.h"
#include "game/flow/PrefsKeys.h"
#include "game/ui/PenguinToggle.h"
#include "support/GameTestSupport.h"
#include "support/SetField.h"

namespace {

using engine::HapticKind;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::reset();
    engine::Services::reset();
    game::PenguinToggle::Register();
    game::Settings::Register();
  }
  void TearDown() override {
    engine::Prefs::reset();
    engine::Services::reset();
  }

  // The two icons are named after the states, so a test can read the drawn state from the sprite's
  // name.
  game::PenguinToggle& toggle(const char* name) {
    engine::GameObject& object = scene->createObject(name);
    auto& icon = object.addComponent<engine::UiImage>();
    auto& t = object.addComponent<game::PenguinToggle>();
    setField(t, "PenguinToggle", "onIcon", engine::SpriteRef("On"));
    setField(t, "PenguinToggle", "offIcon", engine::SpriteRef("Off"));
    setField(t, "PenguinToggle", "iconImage", engine::Ref<engine::UiImage>(icon));
    return t;
  }
  static const std::string& icon(const game::PenguinToggle& t) {
    return t.gameObject().getComponent<engine::UiImage>()->sprite().name;
  }
  // A settings panel with both toggles, begun.
  void build() {
    // Order matters: the toggles must exist before the panel's fields can refer to them, and the
    // scene begins last, once the wiring is complete.
    vibration = &toggle("Vibration");
    volume = &toggle("Volume");
    auto& settings = scene->createObject("Settings").addComponent<game::Settings>();
    setField(settings, "Settings", "vibrationToggle", engine::Ref<game::PenguinToggle>(vibration));
    setField(settings, "Settings", "volumeToggle", engine::Ref<game::PenguinToggle>(volume));
    scene->begin();
  }
  static engine::Haptics& haptics() { return engine::Services::current().haptics(); }

  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
  game::PenguinToggle* vibration = nullptr;
  game::PenguinToggle* volume = nullptr;
};

struct StoredCase {
  const char* name;
  int vibration;  // -1: never stored
  int volume;
  bool vibrationOn;
  bool volumeOn;
};

TEST_F(SettingsTest, TogglesShowTheStoredStatesAndBothAreApplied) {
  const StoredCase cases[] = {
      {"fresh store", -1, -1, true, true},
      {"both off", 0, 0, false, false},
      {"vibration off", 0, 1, false, true},
      {"volume off", 1, 0, true, false},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once per test, not once per row, so the loop clears the stores itself; otherwise
    // one row's values would leak into the next.
    engine::Prefs::reset();
    engine::Services::reset();
    // A negative value leaves the key absent, which is how the first row shows that both settings
    // default to on.
    if (c.vibration >= 0) engine::Prefs::setInt(game::PrefsKeys::Vibration, c.vibration);
    if (c.volume >= 0) engine::Prefs::setInt(game::PrefsKeys::Volume, c.volume);
    scene = std::make_unique<engine::Scene>();
    build();
    EXPECT_EQ(vibration->Value(), c.vibrationOn);
    EXPECT_EQ(icon(*vibration), c.vibrationOn ? "On" : "Off");
    EXPECT_EQ(volume->Value(), c.volumeOn);
    EXPECT_EQ(icon(*volume), c.volumeOn ? "On" : "Off");
    EXPECT_EQ(haptics().enabled(), c.vibrationOn);
    EXPECT_EQ(game::Settings::volumeOn(), c.volumeOn);
    EXPECT_EQ(engine::Services::current().audio().muted(), !c.volumeOn);
  }
}

TEST_F(SettingsTest, SwitchingVibrationOffStoresItAndSilencesHaptics) {
  build();
  vibration->Switch();
  EXPECT_EQ(engine::Prefs::getInt(game::PrefsKeys::Vibration, -1), 0);
  // Requested while haptics are off, so it must not be counted; that is why the second request
  // below brings the count to 1, not 2.
  haptics().mediumImpact();
  EXPECT_EQ(haptics().count(HapticKind::MediumImpact), 0);

  vibration->Switch();
  EXPECT_EQ(engine::Prefs::getInt(game::PrefsKeys::Vibration, -1), 1);
  haptics().mediumImpact();
  EXPECT_EQ(haptics().count(HapticKind::MediumImpact), 1);
}

TEST_F(SettingsTest, SwitchingVolumeStoresItAndMutesOrUnmutesAtOnce) {
  build();
  engine::AudioService& audio = engine::Services::current().audio();
  const engine::AudioClip clip("click.wav", 1, 8000, std::vector<std::int16_t>(800));
  audio.play(clip, {});
  volume->OnClick(false);
  EXPECT_EQ(engine::Prefs::getInt(game::PrefsKeys::Volume, -1), 0);
  EXPECT_FALSE(game::Settings::volumeOn());
  EXPECT_TRUE(audio.muted());
  EXPECT_EQ(audio.effectiveMasterGain(), 0.0f);
  // Plays made while muted are still recorded, with gain 0, so the list at the end has 1 + 3 + 1 =
  // 5 entries.
  for (int i = 0; i < 3; ++i) audio.play(clip, {});
  EXPECT_TRUE(haptics().enabled());
  volume->OnClick(true);
  EXPECT_FALSE(audio.muted());
  audio.play(clip, {});
  std::vector<float> gains;
  for (const auto& p : audio.plays()) gains.push_back(p.gain);
  EXPECT_EQ(gains, (std::vector<float>{1, 0, 0, 0, 1}));
}

TEST_F(SettingsTest, AClickWithTheCurrentStateWritesNothing) {
  build();
  // Vibration is on by default, so this click changes nothing; reading back the fallback -1 proves
  // the key is still absent.
  vibration->OnClick(true);
  EXPECT_EQ(engine::Prefs::getInt(game::PrefsKeys::Vibration, -1), -1);
}

}  // namespace

namespace {

class SettingsInGameTest : public gametest::GameTest {};

TEST_F(SettingsInGameTest, TheGameSceneAppliesTheStoredVibrationStateBeforeAnythingVibrates) {
  // Stored before Load, because the scene applies the state as it comes up. Volume stays unstored
  // and shows its default.
  engine::Prefs::setInt(game::PrefsKeys::Vibration, 0);
  Load();
  EXPECT_FALSE(engine::Services::current().haptics().enabled());
  EXPECT_EQ(Get<engine::UiImage>("Settings/Vibration").sprite().name, "Off");
  EXPECT_EQ(Get<engine::UiImage>("Settings/Volume").sprite().name, "On");
}

}  // namespace
