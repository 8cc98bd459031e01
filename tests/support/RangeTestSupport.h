#pragma once

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/mortar/Aiming.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/MortarUpgrade.h"
#include "game/mortar/PlayerHumanoid.h"
#include "game/mortar/PlayerJoystick.h"
#include "game/mortar/VorlaithData.h"
#include "support/GameTestSupport.h"

namespace rangetest {

// The shooting range of tests/fixtures/flow/scenes/range.json: the mortar on its firing point facing +Z,
// a tank straight ahead (a jeep 10 m to its right), a truck to the left, a friendly medic and
// a rock to the right, an explosion area over the tank and a canopy (off) on the way to it.
class RangeTest : public gametest::GameTest {
 protected:
  game::Mortar& mortar() const { return Get<game::Mortar>("Mortar"); }
  game::MortarUpgrade& upgrade() const { return Get<game::MortarUpgrade>("Mortar"); }
  game::PlayerHumanoid& gunner() const { return Get<game::PlayerHumanoid>("Mortar/Gunner"); }
  game::PlayerJoystick& controls() const { return Get<game::PlayerJoystick>("Controls"); }
  engine::Transform& Place(const std::string& path) const { return Object(path).transform(); }

  void LoadRange() {
    Load("scenes/range.json");
    Advance(1.0f / 60.0f);  // start steps
  }
  void RestartRange() {
    Restart("scenes/range.json");
    Advance(1.0f / 60.0f);
  }

  // Puts both slider strips at these percentages and runs the frames in which the sliders and then the
  // mortar take them up.
  void Aim(float h, float v) {
    SetStrip(controls().horizontalAiming(), h);
    SetStrip(controls().verticalAiming(), v);
    Advance(2.0f / 60.0f);
  }
  static constexpr float kFrame = 1.0f / 60.0f;

 private:
  static void SetStrip(game::Aiming& slider, float percent) {
    engine::Transform& strip = slider.scrolImage().transform();
    const float travel = slider.scrolImage().size().x * strip.localScale().x;
    glm::vec3 p = strip.localPosition();
    p.x = percent / 100.0f * travel - 0.5f * travel;
    strip.setLocalPosition(p);
  }
};

}  // namespace rangetest
