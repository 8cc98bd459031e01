#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/PrefsKeys.h"

namespace game {

class PenguinToggle;

// The settings panel's vibration and volume switches. Their states are kept in the preferences store
// (on unless the player turned them off) and applied: haptics play only while vibration is on, and sound is
// muted while volume is off.
class Settings : public engine::Component {
 public:
  static constexpr const char* VIBRATION_SAVE_NAME = PrefsKeys::Vibration;
  static constexpr const char* VOLUME_SAVE_NAME = PrefsKeys::Volume;

  static void Register();

  void Awake() override;

  static bool vibrationOn();
  static bool volumeOn();

 private:
  void SetVibration(bool i_on);
  void SetVolume(bool i_on);

  engine::Ref<PenguinToggle> vibrationToggle;
  engine::Ref<PenguinToggle> volumeToggle;
};

}  // namespace game
