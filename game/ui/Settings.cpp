/*
 * Loads the vibration and volume preferences at startup, applies them to the haptics and audio
 * services, and mirrors them on the two toggles. Afterwards a click travels from the toggle's
 * onValueChanged to SetVibration or SetVolume, which stores the choice and applies it at once.
 */
#include "game/ui/Settings.h"

#include "engine/data/Registry.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "game/flow/PrefsKeys.h"
#include "game/ui/PenguinToggle.h"

namespace game {
namespace {

constexpr int kOn = 1;
constexpr int kOff = 0;

}  // namespace

void Settings::Register() {
  engine::registerComponent<Settings>("Settings")
      .field("vibrationToggle", &Settings::vibrationToggle)
      .field("volumeToggle", &Settings::volumeToggle);
}

bool Settings::vibrationOn() {
  // A missing key falls back to the default, and any stored value except 0 counts as on.
  return engine::Prefs::getInt(VIBRATION_SAVE_NAME, PrefsKeys::VibrationDefault) != kOff;
}

bool Settings::volumeOn() {
  return engine::Prefs::getInt(VOLUME_SAVE_NAME, PrefsKeys::VolumeDefault) != kOff;
}

void Settings::Awake() {
  // Applied before anything else can vibrate, whether or not the panel is ever shown.
  engine::Services::current().haptics().setEnabled(vibrationOn());
  engine::Services::current().audio().setMuted(!volumeOn());
  if (vibrationToggle) {
    // Value raises nothing, so loading the state does not write the preference back.
    vibrationToggle->Value(vibrationOn());
    vibrationToggle->onValueChanged.subscribe(this, &Settings::SetVibration);
  }
  if (volumeToggle) {
    volumeToggle->Value(volumeOn());
    volumeToggle->onValueChanged.subscribe(this, &Settings::SetVolume);
  }
}

void Settings::SetVibration(bool i_on) {
  engine::Prefs::setInt(VIBRATION_SAVE_NAME, i_on ? kOn : kOff);
  engine::Services::current().haptics().setEnabled(i_on);
}

void Settings::SetVolume(bool i_on) {
  engine::Prefs::setInt(VOLUME_SAVE_NAME, i_on ? kOn : kOff);
  // The service takes "muted", the opposite of the stored "on".
  engine::Services::current().audio().setMuted(!i_on);
}

}  // namespace game
