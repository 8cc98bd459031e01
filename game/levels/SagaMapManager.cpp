/*
 * Plays the step from the level just won to the next one on the map. Load works out the position
 * from the level number shown to the player, marks the points and places the player's marker;
 * MoveAnimation tweens it to the next point, and after a short delay CompleteAnimatio switches to
 * the tap-to-play mode. When a position is off the map, the switch happens at once.
 */
#include "game/levels/SagaMapManager.h"

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameManager.h"
#include "game/flow/TapToPlayMode.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPointOnUI.h"
#include "game/mortar/LineRendererManager.h"
#include "game/ui/UIManager.h"

namespace game {

void SagaMapManager::Register() {
  engine::registerComponent<SagaMapManager>("SagaMapManager")
      .field("_levelPoints", &SagaMapManager::_levelPoints)
      .field("_player", &SagaMapManager::_player)
      .field("_moveSpeed", &SagaMapManager::_moveSpeed)
      .field("_lineRenderer", &SagaMapManager::_lineRenderer)
      .op("MoveAnimation", &SagaMapManager::MoveAnimation)
      .op("CompleteAnimatio", &SagaMapManager::CompleteAnimatio);
}

void SagaMapManager::inject(engine::Container& container) {
  _levelManager = &container.resolve<LevelManager>();
  _uiManager = &container.resolve<UIManager>();
  _gameManager = &container.resolve<GameManager>();
}

void SagaMapManager::OnEnable() {
  Load();
}

void SagaMapManager::Load() {
  const int fakeLevel = _levelManager ? _levelManager->fakeLevel() : 0;
  // The map only makes sense after a won level (fakeLevel 2 or more); before that nothing is marked.
  const int i = fakeLevel - 2;
  // With 10 points, number 4 gives i = 2: points 2, 1 and 0 end up completed and the walk starts
  // at point 2. Number 12 gives i = 10, past the last point, and goes straight to play.
  if (i < 0 || i > static_cast<int>(_levelPoints.size()) - 1) {
    SwitchToTapToPlay();
    return;
  }
  if (LevelPointOnUI* point = Point(i)) point->SetImage(point->unLocked());
  for (int j = i; j >= 0; --j)
    if (LevelPointOnUI* point = Point(j)) point->SetImage(point->completed());
  // Set before MoveAnimation, because the tween starts from wherever the marker stands.
  if (_player && Point(i)) _player->setLocalPosition(Point(i)->transform().localPosition());
  if (_lineRenderer) _lineRenderer->DrowLine();
  MoveAnimation();
}

void SagaMapManager::MoveAnimation() {
  const int fakeLevel = _levelManager ? _levelManager->fakeLevel() : 0;
  // One past the point just completed. With 10 points, number 11 still marks the map, but k = 10
  // has no point, so no walk is played.
  const int k = fakeLevel - 1;
  LevelPointOnUI* target = Point(k);
  if (!target || !_player) {
    SwitchToTapToPlay();
    return;
  }
  // Held as a reference so the callback can test whether the point still exists when the tween
  // ends.
  engine::Ref<LevelPointOnUI> point(target);
  engine::Tween::moveLocal(*_player, target->transform().localPosition(), _moveSpeed)
      .setSnapping(false)
      .onComplete(*this, [this, point] {
        if (point) point->SetImage(point->unLocked());
        // The string must match the op name given in Register.
        invoke("CompleteAnimatio", 1.0f);
      });
}

void SagaMapManager::CompleteAnimatio() {
  SwitchToTapToPlay();
}

void SagaMapManager::SwitchToTapToPlay() {
  // Before the game manager's creation there is no mode to switch to (a map screen that starts active).
  if (_gameManager && _gameManager->tapToPlayMode())
    _gameManager->SwitchGameMode(_gameManager->tapToPlayMode());
}

// An unset slot in the list gives null as well, so callers test the result even for a valid index.
LevelPointOnUI* SagaMapManager::Point(int index) const {
  if (index < 0 || index >= static_cast<int>(_levelPoints.size())) return nullptr;
  return _levelPoints[static_cast<std::size_t>(index)].get();
}

}  // namespace game
