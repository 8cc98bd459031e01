/*
 * Keeps three tables of live units, keyed by scene object id, built from the unit lists set in
 * scene data. Switching on fills the tables and subscribes to the death of each unit it registers.
 * A death comes back through RemoveUnit, which drops the entry and, for an enemy, refreshes the
 * HUD count and asks for the win mode once none is left. Switching off resets enemies and friendly
 * units for another attempt.
 */
#include "game/levels/Level.h"

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "game/flow/GameManager.h"
#include "game/flow/WinMode.h"
#include "game/ui/GameInfoUi.h"
#include "game/ui/UIManager.h"
#include "game/units/DamagebleUnit.h"

namespace game {

void Level::Register() {
  engine::registerComponent<Level>("Level")
      .field("_terrainIndex", &Level::_terrainIndex)
      .field("_mortarPoint", &Level::_mortarPoint)
      .required()
      .field("_level", &Level::_level)
      .field("_countOfBullets", &Level::_countOfBullets)
      .field("enemies", &Level::enemies)
      .field("friendly", &Level::friendly)
      .field("_helperDamagebleUnits", &Level::_helperDamagebleUnits)
      .field("_countBulletsPerEnemy", &Level::_countBulletsPerEnemy)
      .op("DeathAllEnemy", &Level::DeathAllEnemy)
      .op("KillAllFrinedly", &Level::KillAllFrinedly);
}

void Level::inject(engine::Container& container) {
  _gameManager = container.resolve<GameManager>();
  _uiManager = container.resolve<UIManager>();
}

// The shell budget is recomputed here, replacing any value from scene data: 3 listed enemies at
// the default 4 shells each give 12.
void Level::On() {
  // Every listed enemy counts, dead or alive.
  _countOfBullets = _countBulletsPerEnemy * static_cast<int>(enemies.size());
  // Units below that were never active run their creation step here, which builds their keys.
  gameObject().setActive(true);
  enemyKeyValuePairs.clear();
  friendlyKeyValuePairs.clear();
  for (const Units* list : {&enemies, &friendly, &_helperDamagebleUnits})
    for (const auto& unit : *list) unit->TryActive();
  // Runs after the activation pass, so isLive is read once the creation steps are done. The
  // contains test keeps a unit listed twice from being subscribed twice.
  for (const auto& unit : enemies)
    if (!enemyKeyValuePairs.contains(unit->gameObject().instanceId()) && unit->isLive())
      RegisterUnit(enemyKeyValuePairs, *unit);
  // Helpers registered at an earlier switch-on stay registered.
  for (const auto& unit : _helperDamagebleUnits)
    if (!helperDamagebleKeyValuePairs.contains(unit->gameObject().instanceId()) && unit->isLive())
      RegisterUnit(helperDamagebleKeyValuePairs, *unit);
  // Friendly units are always alive and registered after this.
  for (const auto& unit : friendly) {
    if (friendlyKeyValuePairs.contains(unit->gameObject().instanceId())) continue;
    if (!unit->isLive()) {
      unit->ResetData();
      unit->TryActive();
    }
    RegisterUnit(friendlyKeyValuePairs, *unit);
  }
  ShowEnemyCount();
}

void Level::Off() {
  // Helper units stay destroyed across attempts; enemies and friendly units come back.
  for (const Units* list : {&enemies, &friendly})
    for (const auto& unit : *list) unit->ResetData();
  gameObject().setActive(false);
}

IDamageble* Level::GetEnemyBySceneObject(const engine::GameObject& i_sceneObject) const {
  IDamageble* found = nullptr;
  for (const Table* table : {&enemyKeyValuePairs, &friendlyKeyValuePairs, &helperDamagebleKeyValuePairs}) {
    auto it = table->find(i_sceneObject.instanceId());
    // No break here: a later table must be able to override an earlier match, and an entry whose
    // reference is null counts as no match.
    if (it != table->end() && it->second) found = it->second.get();
  }
  return found;
}

// Walks the scene list, not the table, because a death can make RemoveUnit erase from the table
// while this loop is still running.
void Level::DeathAllEnemy() {
  for (const auto& unit : enemies) unit->TakeDamage();
}

void Level::KillAllFrinedly() {
  for (const auto& unit : friendly) unit->TakeDamage();
}

void Level::RegisterUnit(Table& table, DamagebleUnit& unit) {
  table.emplace(unit.gameObject().instanceId(), engine::Ref<DamagebleUnit>(unit));
  unit.onDeath.subscribe(this, &Level::RemoveUnit);
}

void Level::RemoveUnit(engine::GameObject& i_unit) {
  if (RemoveFrom(enemyKeyValuePairs, i_unit)) {
    ShowEnemyCount();
    // Sits inside the enemy branch, so a friendly or helper death alone cannot win. WinMode::On
    // clears gameOn, which blocks a second switch.
    if (enemyKeyValuePairs.empty() && GameManager::gameOn)
      _gameManager->SwitchGameMode(_gameManager->winMode());
  }
  RemoveFrom(friendlyKeyValuePairs, i_unit);
  RemoveFrom(helperDamagebleKeyValuePairs, i_unit);
}

bool Level::RemoveFrom(Table& table, const engine::GameObject& i_unit) {
  auto it = table.find(i_unit.instanceId());
  if (it == table.end()) return false;
  // Unsubscribing goes through the entry's reference, so it has to precede the erase; an entry
  // whose reference is null is erased all the same.
  if (it->second) it->second->onDeath.unsubscribe(this, &Level::RemoveUnit);
  table.erase(it);
  return true;
}

void Level::ShowEnemyCount() const {
  _uiManager->gameInfoUi().UpdateEnemyCountInfo(static_cast<int>(enemyKeyValuePairs.size()));
}

}  // namespace game
