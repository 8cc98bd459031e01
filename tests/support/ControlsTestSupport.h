#pragma once

#include <string>

#include "engine/platform/Input.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "support/GameTestSupport.h"

namespace gametest {

// The fixture game with its control panel: the sliders under Controls (one 20-pixel scale tile per 10 of
// the mortar's 60 degrees: strips 120 long, travel -60 to 60), buttons on the screens, the shell shop and
// the upgrade button.
class ControlsTest : public GameTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  engine::Button& Button(const std::string& path) const { return Get<engine::Button>(path); }
  // A click as the button's listeners hear it.
  void Click(const std::string& path) const { Button(path).onClick.raise(); }
  static engine::ScriptedInput& Script() { return engine::Input::instance().script(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Advance(kFrame);
  }
  static int HapticTicks() {
    return engine::Services::current().haptics().count(engine::HapticKind::MediumImpact);
  }
};

}  // namespace gametest
