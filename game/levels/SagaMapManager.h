#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class GameManager;
class LevelManager;
class LevelPointOnUI;
class LineRendererManager;
class UIManager;

// The level map shown after a won level: marks the completed points, walks the player's marker to the next
// level's point and then hands over to the tap-to-play mode. It keeps no state between visits.
class SagaMapManager : public engine::Component {
 public:
  static void Register();

  void inject(engine::Container& container) override;
  void OnEnable() override;

  void MoveAnimation();

 private:
  void Load();
  void CompleteAnimatio();
  void SwitchToTapToPlay();
  // The point for a map position, or null when the position is off the map.
  LevelPointOnUI* Point(int index) const;

  engine::Ref<LevelManager> _levelManager;
  engine::Ref<UIManager> _uiManager;
  engine::Ref<GameManager> _gameManager;
  std::vector<engine::Ref<LevelPointOnUI>> _levelPoints;
  engine::Ref<engine::Transform> _player;
  float _moveSpeed = 1.0f;
  engine::Ref<LineRendererManager> _lineRenderer;
};

}  // namespace game
