#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class DamagebleUnit;
class GameManager;
class IDamageble;
class UIManager;

// One playable level: its units, its firing point, its terrain and its shell budget. While it is current it
// keeps the live units by scene object, keeps the HUD's enemy count and declares the win.
class Level : public engine::Component {
 public:
  using Units = std::vector<engine::Ref<DamagebleUnit>>;

  static void Register();

  void inject(engine::Container& container) override;

  void On();
  void Off();
  // The registered unit whose scene object this is (helper over friendly over enemy), or null.
  IDamageble* GetEnemyBySceneObject(const engine::GameObject& i_sceneObject) const;
  void DeathAllEnemy();
  void KillAllFrinedly();

  int terrainIndex() const { return _terrainIndex; }
  engine::Transform* mortarPoint() const { return _mortarPoint.get(); }
  const Units& Enemies() const { return enemies; }
  const Units& Friendly() const { return friendly; }
  const Units& HelperDamagebleUnits() const { return _helperDamagebleUnits; }
  int countOfBullets() const { return _countOfBullets; }
  int level() const { return _level; }
  // Enemies are listed and none of them is left alive.
  bool cleared() const { return !enemies.empty() && enemyKeyValuePairs.empty(); }

 private:
  // Keyed by the scene object's instance id, which no other object of the scene shares.
  using Table = std::map<int, engine::Ref<DamagebleUnit>>;

  void RegisterUnit(Table& table, DamagebleUnit& unit);
  void RemoveUnit(engine::GameObject& i_unit);
  bool RemoveFrom(Table& table, const engine::GameObject& i_unit);
  void ShowEnemyCount() const;

  int _terrainIndex = 0;
  engine::Ref<engine::Transform> _mortarPoint;
  int _level = 1;
  int _countOfBullets = 10;
  Units enemies;
  Units friendly;
  Units _helperDamagebleUnits;
  int _countBulletsPerEnemy = 4;
  Table enemyKeyValuePairs;
  Table friendlyKeyValuePairs;
  Table helperDamagebleKeyValuePairs;
  engine::Ref<GameManager> _gameManager;
  engine::Ref<UIManager> _uiManager;
};

}  // namespace game
