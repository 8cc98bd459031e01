#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class LevelManager;
class NavigationManager;
class UIManager;

// The player's weapon. It stands on the level's firing point, counts the shells used in the level (kept
// across restarts) and does the end-of-level bookkeeping.
class Mortar : public engine::Component {
 public:
  static void Register();

  void inject(engine::Container& container) override;
  void Start() override;

  void LoadData();
  // Takes the point's world position and rotation, and no parent.
  void SetPosition(engine::Transform& i_point);
  // On win and loss: remembers the shells used for the reward, clears the count and removes the shells.
  void ResetData();

  // The current level's shells minus those used in the level that ended last.
  int unusedBullets() const;
  int usedBullets() const { return _usedbullet; }

 private:
  int _tutorialPlay = 0;
  std::vector<engine::Ref<engine::GameObject>> _bullest;
  int _usedbullet = 0;
  int _usedBulletForMoney = 0;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<NavigationManager> _navigationManager;
  engine::Ref<UIManager> _uIManager;
};

}  // namespace game
