/*
 * Builds a marker for each live unit when a level is loaded and removes them when the game is won
 * or lost. A marker is instantiated under this object, told which unit to follow and kept in
 * _targets; the shell's marker belongs to the scene and is only hidden, not destroyed.
 */
#include "game/levels/NavigationManager.h"

#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "game/flow/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Target.h"
#include "game/units/DamagebleUnit.h"

namespace game {

void NavigationManager::Register() {
  engine::registerComponent<NavigationManager>("NavigationManager")
      .field("_enemyTargetPref", &NavigationManager::_enemyTargetPref)
      .field("_allyTargetPref", &NavigationManager::_allyTargetPref)
      .field("_bulletTarget", &NavigationManager::_bulletTarget)
      .required()
      .field("_mortarTarget", &NavigationManager::_mortarTarget)
      .required()
      .field("_helperObjectsTarget", &NavigationManager::_helperObjectsTarget);
}

void NavigationManager::inject(engine::Container& container) {
  _levelManager = container.resolve<LevelManager>();
}

void NavigationManager::Awake() {
  // WinMode raises onGameWin only after its delay, so on a win the markers stay up until the win
  // screen is due.
  GameManager::onGameLoss.subscribe(this, &NavigationManager::ClearAllTargets);
  GameManager::onGameWin.subscribe(this, &NavigationManager::ClearAllTargets);
}

void NavigationManager::LoadTargets() {
  _bulletTarget->SetFollowObject(nullptr);
  const Level* level = _levelManager->currentLevel();
  if (!level) return;
  AddTargets(level->Enemies(), _enemyTargetPref);
  AddTargets(level->Friendly(), _allyTargetPref);
  AddTargets(level->HelperDamagebleUnits(), _helperObjectsTarget);
}

void NavigationManager::AddTargets(const std::vector<engine::Ref<DamagebleUnit>>& units,
                                   const engine::TemplateRef& marker) {
  for (const auto& unit : units) {
    // Skips empty list slots, dead units and a marker template left unset, so a kind of unit
    // without a template shows no markers.
    if (!unit || !unit->isLive() || !marker) continue;
    Target* target = scene().instantiate(*marker, &transform()).getComponent<Target>();
    if (!target) continue;
    target->SetFollowObject(&unit->transform());
    // Gives the unit its own marker, which it destroys when it dies; the reference in _targets
    // then tests null in ClearAllTargets.
    unit->SetTarget(target);
    _targets.emplace_back(target);
  }
}

void NavigationManager::ClearAllTargets() {
  // A unit that died has already destroyed its own marker.
  for (const auto& target : _targets)
    if (target) scene().destroy(target->gameObject());
  _targets.clear();
  _bulletTarget->SetFollowObject(nullptr);
}

}  // namespace game
