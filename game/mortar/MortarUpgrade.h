#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MeshController;
class MoneyManager;
class ShopManager;
class UpgradeButton;
class VorlaithData;

// Keeps the mortar configuration in use: the upgrade level's data, or for one shot a shell type bought in
// the shop. Upgrades are bought for money and stored under "UpgradeLevel".
class MortarUpgrade : public engine::Component {
 public:
  static void Register();

  void inject(engine::Container& container) override;
  void Awake() override;

  VorlaithData* currentMortarData() const { return _currentMortarData; }
  int currentLevel() const { return _currentLevel; }
  int maxLevel() const { return _maxLevel; }

  void TryUpgrade();
  void CheckUpgradeStatus();
  void SetBulletFromShop(VorlaithData& i_vorlaithData);
  void ResetOldData();

  // The levels from 1 to the highest level that have no asset in the list; the data check reports them.
  std::vector<int> MissingLevels() const;

 private:
  void LoadUpgradeLevel();
  void RestetData();
  VorlaithData* FindLevel(int i_level) const;
  void ShowBulletImage(const VorlaithData& i_data);

  std::vector<VorlaithData*> _vorlaithDatas;
  VorlaithData* _currentMortarData = nullptr;
  int _currentLevel = 0;
  int _maxLevel = 10;
  engine::Ref<MeshController> meshController;
  engine::Ref<MoneyManager> _moneyManager;
  engine::Ref<UpgradeButton> _upgradeButton;
  engine::Ref<ShopManager> _shopManager;
  VorlaithData* _tmpVorlaithData = nullptr;
};

}  // namespace game
