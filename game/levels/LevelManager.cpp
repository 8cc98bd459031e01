#include "game/levels/LevelManager.h"

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/PrefsKeys.h"
#include "game/levels/Level.h"
#include "game/mortar/Mortar.h"
#include "game/ui/GameInfoUi.h"
#include "game/ui/UIManager.h"

namespace game {

void LevelManager::Register() {
  engine::registerComponent<LevelManager>("LevelManager")
      .field("_terrains", &LevelManager::_terrains)
      .field("_levels", &LevelManager::_levels)
      .field("_currentLevel", &LevelManager::_currentLevel);
}

void LevelManager::inject(engine::Container& container) {
  _uiManager = container.resolve<UIManager>();
  _mortar = container.resolve<Mortar>();
}

void LevelManager::LoadLevel() {
  engine::PreferencesStore& prefs = engine::Prefs::store();
  _currentlevelIndex = prefs.getInt(PrefsKeys::Level, PrefsKeys::LevelDefault);
  _currentLevelForUI = prefs.getInt(PrefsKeys::LevelForUI, PrefsKeys::LevelForUIDefault);
  // Also for the same level again: a replay always goes through Off and then On.
  if (_currentLevel) _currentLevel->Off();
  _currentLevel = FindLevel(_currentlevelIndex);
  if (!_currentLevel) {
    // Past the last record the levels start over from 1; the shown number goes on counting.
    prefs.setInt(PrefsKeys::Level, 1);
    _currentlevelIndex = prefs.getInt(PrefsKeys::Level, PrefsKeys::LevelDefault);
    _currentLevel = FindLevel(_currentlevelIndex);
  }
  if (!_currentLevel) return;
  _currentLevel->On();

  for (const auto& terrain : _terrains)
    if (terrain) terrain->setActive(false);
  const int terrain = _currentLevel->terrainIndex();
  if (terrain >= 0 && terrain < static_cast<int>(_terrains.size()) && _terrains[terrain])
    _terrains[terrain]->setActive(true);
  _uiManager->gameInfoUi().UpdateLevel(_currentLevelForUI);
  _mortar->SetPosition(*_currentLevel->mortarPoint());
}

void LevelManager::SetBulletsUI() {
  if (!_currentLevel) return;
  GameInfoUi& hud = _uiManager->gameInfoUi();
  const int budget = _currentLevel->countOfBullets();
  hud.SetBullets(budget);
  // A level resumed part-way shows the shells left, as after each shot, not the whole budget.
  const int used = engine::Prefs::getInt(PrefsKeys::usedBullet, PrefsKeys::usedBulletDefault);
  if (used != 0) hud.UpdateBulletInfo(budget, used);
}

void LevelManager::CompliteLevel() {
  engine::PreferencesStore& prefs = engine::Prefs::store();
  _currentlevelIndex += 1;
  prefs.setInt(PrefsKeys::Level, _currentlevelIndex);
  _currentLevelForUI += 1;
  prefs.setInt(PrefsKeys::LevelForUI, _currentLevelForUI);
  prefs.setInt(PrefsKeys::usedBullet, 0);
}

// Levels are chosen by their number, not their place in the list; the first match wins.
Level* LevelManager::FindLevel(int number) const {
  for (const auto& level : _levels)
    if (level && level->level() == number) return level.get();
  return nullptr;
}

}  // namespace game
