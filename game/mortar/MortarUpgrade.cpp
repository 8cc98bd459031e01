#include "game/mortar/MortarUpgrade.h"

#include <algorithm>
#include <string>

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/flow/PrefsKeys.h"
#include "game/levels/MoneyManager.h"
#include "game/mortar/MeshController.h"
#include "game/mortar/VorlaithData.h"
#include "game/ui/ShopManager.h"
#include "game/ui/UpgradeButton.h"

namespace game {

void MortarUpgrade::Register() {
  engine::registerComponent<MortarUpgrade>("MortarUpgrade")
      .field("_vorlaithDatas", &MortarUpgrade::_vorlaithDatas)
      .field("_currentMortarData", &MortarUpgrade::_currentMortarData)
      .field("_maxLevel", &MortarUpgrade::_maxLevel)
      .field("meshController", &MortarUpgrade::meshController)
      .required()
      .check([](const MortarUpgrade& upgrade) {
        std::vector<engine::ClassInfo::Fault> faults;
        for (int level : upgrade.MissingLevels())
          faults.emplace_back("_vorlaithDatas", "no upgrade data for level " + std::to_string(level) +
                                                    " (every level from 1 to _maxLevel " +
                                                    std::to_string(upgrade._maxLevel) + " needs one)");
        return faults;
      });
}

void MortarUpgrade::inject(engine::Container& container) {
  _moneyManager = container.resolve<MoneyManager>();
  _upgradeButton = container.resolve<UpgradeButton>();
  _shopManager = container.resolve<ShopManager>();
}

void MortarUpgrade::Awake() {
  LoadUpgradeLevel();
}

void MortarUpgrade::LoadUpgradeLevel() {
  _currentLevel = engine::Prefs::getInt(PrefsKeys::UpgradeLevel, PrefsKeys::UpgradeLevelDefault);
  // The data check makes sure of every level up to _maxLevel; a stored level beyond them (a store from
  // other content) keeps the data in use, or the first level's, rather than leaving the mortar without any.
  if (VorlaithData* data = FindLevel(_currentLevel))
    _currentMortarData = data;
  else if (!_currentMortarData)
    _currentMortarData = FindLevel(1);
  meshController->CheckVorlaithLevel(_currentLevel);
  const VorlaithData& current = *_currentMortarData;
  if (const VorlaithData* next = FindLevel(_currentLevel + 1))
    _upgradeButton->UpdateUI(next->price(), current.level(), current.damageRadius(), true);
  else
    _upgradeButton->UpdateUI(current.price(), current.level(), current.damageRadius(), false);
  ShowBulletImage(current);
  // A shell type bought but not yet fired is dropped here.
  _tmpVorlaithData = _currentMortarData;
}

void MortarUpgrade::TryUpgrade() {
  const int next = engine::Prefs::getInt(PrefsKeys::UpgradeLevel, PrefsKeys::UpgradeLevelDefault) + 1;
  if (next > _maxLevel) return;
  const float money = _moneyManager->currentMoney();
  const VorlaithData* data = FindLevel(next);
  if (!data) return;
  if (money < data->price()) {
    _upgradeButton->upgradeButton().setInteractable(false);
    return;
  }
  engine::Prefs::setInt(PrefsKeys::UpgradeLevel, next);
  LoadUpgradeLevel();
  _moneyManager->Pay(data->price());
}

void MortarUpgrade::CheckUpgradeStatus() {
  const int next = engine::Prefs::getInt(PrefsKeys::UpgradeLevel, PrefsKeys::UpgradeLevelDefault) + 1;
  if (next > _maxLevel) return;
  const VorlaithData* data = FindLevel(next);
  if (!data) return;
  _upgradeButton->upgradeButton().setInteractable(_moneyManager->currentMoney() >= data->price());
}

void MortarUpgrade::SetBulletFromShop(VorlaithData& i_vorlaithData) {
  _shopManager->ActiveDeactiveItmes(false);
  // The data to return to stays the upgrade level's, also when a bought shell type is still waiting: a
  // bought shell type serves exactly one shot.
  _currentMortarData = &i_vorlaithData;
  _currentMortarData->ChangeDamageRadius(1.5f * _tmpVorlaithData->damageRadius());
  ShowBulletImage(*_currentMortarData);
}

void MortarUpgrade::ResetOldData() {
  _currentMortarData = _tmpVorlaithData;
  ShowBulletImage(*_currentMortarData);
}

void MortarUpgrade::RestetData() {
  engine::Prefs::setInt(PrefsKeys::UpgradeLevel, 1);
  LoadUpgradeLevel();
}

std::vector<int> MortarUpgrade::MissingLevels() const {
  std::vector<int> missing;
  // Level 1 is where every new player starts, whatever the highest level.
  for (int level = 1; level <= std::max(1, _maxLevel); ++level)
    if (!FindLevel(level)) missing.push_back(level);
  return missing;
}

VorlaithData* MortarUpgrade::FindLevel(int i_level) const {
  const auto it = std::find_if(_vorlaithDatas.begin(), _vorlaithDatas.end(),
                               [i_level](const VorlaithData* d) { return d && d->level() == i_level; });
  return it == _vorlaithDatas.end() ? nullptr : *it;
}

void MortarUpgrade::ShowBulletImage(const VorlaithData& i_data) {
  _shopManager->bulletImage().setSprite(i_data.bulletImage());
}

}  // namespace game
