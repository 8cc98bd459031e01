#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Button;
class Text;
}  // namespace engine

namespace game {

class Mortar;

// Shows the mortar's upgrade level, the next level's price and the explosion radius, and upgrades on a
// press.
class UpgradeButton : public engine::Component {
 public:
  static void Register();

  void inject(engine::Container& container) override;
  void Start() override;

  // i_active false: there is no further level; the level label shows the maximum mark.
  void UpdateUI(float i_price, int i_mortarLevel, float i_damageRadius, bool i_active);
  void CheckUpgradeStatus();

  engine::Button& upgradeButton() const { return *_upgradeButton; }

 private:
  void OnClick();

  engine::Ref<engine::Text> _upgradePriceText;
  engine::Ref<engine::Text> _damageRadiusText;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Button> _upgradeButton;
  engine::Ref<engine::AudioSource> _upgradeSound;
  engine::Ref<Mortar> _mortar;
};

}  // namespace game
