/*
 * Connects the upgrade button to the mortar's upgrade logic and shows the resulting price, level
 * and blast radius. A click asks MortarUpgrade to try the upgrade, then to check its status again.
 * This class decides neither price nor eligibility: UpdateUI just displays the values it is given.
 */
#include "game/ui/UpgradeButton.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/PrefsKeys.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/MortarUpgrade.h"
#include "game/tutorials/InnerUpgradeTutorial.h"
#include "game/ui/NumberText.h"

namespace game {

void UpgradeButton::Register() {
  engine::registerComponent<UpgradeButton>("UpgradeButton")
      .field("_upgradePriceText", &UpgradeButton::_upgradePriceText)
      .required()
      .field("_damageRadiusText", &UpgradeButton::_damageRadiusText)
      .required()
      .field("_levelText", &UpgradeButton::_levelText)
      .required()
      .field("_upgradeButton", &UpgradeButton::_upgradeButton)
      .required()
      .field("_upgradeSound", &UpgradeButton::_upgradeSound);
}

void UpgradeButton::inject(engine::Container& container) {
  _mortar = container.resolve<Mortar>();
}

void UpgradeButton::Start() {
  _upgradeButton->onClick.subscribe(this, &UpgradeButton::OnClick);
}

void UpgradeButton::OnClick() {
  // Read before the attempt, so that success can be recognised by the stored level having risen: 2
  // before and 3 after plays the sound, 2 and 2 stays silent.
  const int before = engine::Prefs::getInt(PrefsKeys::UpgradeLevel, PrefsKeys::UpgradeLevelDefault);
  _mortar->mortarUpgrade().TryUpgrade();
  if (_upgradeSound &&
      engine::Prefs::getInt(PrefsKeys::UpgradeLevel, PrefsKeys::UpgradeLevelDefault) > before)
    _upgradeSound->Play();
  // Raised for every press, whether or not the level rose, because the tutorial step ends on the
  // press itself.
  if (InnerUpgradeTutorial::onTutorialDone.hasSubscribers()) InnerUpgradeTutorial::onTutorialDone.raise();
  CheckUpgradeStatus();
}

void UpgradeButton::CheckUpgradeStatus() {
  _mortar->mortarUpgrade().CheckUpgradeStatus();
}

void UpgradeButton::UpdateUI(float i_price, int i_mortarLevel, float i_damageRadius, bool i_active) {
  // Set outside the branch, so the radius stays current at the maximum level too.
  _damageRadiusText->setText("Explosion: " + NumberText::General(i_damageRadius));
  if (i_active) {
    // Shown again explicitly, since the other branch may have hidden the price earlier.
    _upgradePriceText->gameObject().setActive(true);
    _upgradeButton->setInteractable(true);
    _levelText->gameObject().setActive(true);
    _upgradePriceText->setText(NumberText::General(i_price) + " $");
    _levelText->setText("Lvl. " + std::to_string(i_mortarLevel));
  } else {
    _upgradePriceText->gameObject().setActive(false);
    _upgradeButton->setInteractable(false);
    _levelText->setText("MAX");
  }
}

}  // namespace game
