#include "game/mortar/Mortar.h"

#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/NavigationManager.h"
#include "game/levels/Target.h"
#include "game/ui/GameInfoUi.h"
#include "game/ui/UIManager.h"

namespace game {

void Mortar::Register() {
  engine::registerComponent<Mortar>("Mortar");
}

void Mortar::inject(engine::Container& container) {
  _levelManager = container.resolve<LevelManager>();
  _navigationManager = container.resolve<NavigationManager>();
  _uIManager = container.resolve<UIManager>();
}

void Mortar::Start() {
  _tutorialPlay = engine::Prefs::getInt(PrefsKeys::FirstStartHelper, PrefsKeys::FirstStartHelperDefault);
  // A level interrupted by closing the game keeps its used-shell count.
  LoadData();
  GameManager::onGameWin.subscribe(this, &Mortar::ResetData);
  GameManager::onGameLoss.subscribe(this, &Mortar::ResetData);
  _navigationManager->mortarTarget().SetFollowObject(&transform());
}

void Mortar::LoadData() {
  _usedbullet = engine::Prefs::getInt(PrefsKeys::usedBullet, PrefsKeys::usedBulletDefault);
}

void Mortar::SetPosition(engine::Transform& i_point) {
  transform().setParent(&i_point, true);
  transform().setLocalPosition(glm::vec3(0.0f));
  transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  transform().setParent(nullptr, true);
}

void Mortar::ResetData() {
  _usedBulletForMoney = _usedbullet;
  engine::Prefs::setInt(PrefsKeys::usedBullet, 0);
  _usedbullet = 0;
  if (Level* level = _levelManager->currentLevel())
    _uIManager->gameInfoUi().UpdateBulletInfo(level->countOfBullets(), 0);
  // The list keeps its entries; shells removed at an earlier reset are skipped.
  for (const auto& shell : _bullest)
    if (shell) scene().destroy(*shell);
}

int Mortar::unusedBullets() const {
  const Level* level = _levelManager->currentLevel();
  return (level ? level->countOfBullets() : 0) - _usedBulletForMoney;
}

}  // namespace game
