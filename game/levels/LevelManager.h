#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Level;
class Mortar;
class UIManager;

// Chooses the level to play from the stored level number, switches levels on and off with their terrain,
// and advances the stored numbers when a level is won.
class LevelManager : public engine::Component {
 public:
  static void Register();

  void inject(engine::Container& container) override;

  void LoadLevel();
  void SetBulletsUI();
  void CompliteLevel();

  Level* currentLevel() const { return _currentLevel.get(); }
  // The level number shown to the player; it keeps counting when the records start over.
  int fakeLevel() const { return _currentLevelForUI; }

 private:
  Level* FindLevel(int number) const;

  std::vector<engine::Ref<engine::GameObject>> _terrains;
  std::vector<engine::Ref<Level>> _levels;
  engine::Ref<Level> _currentLevel;
  int _currentlevelIndex = 0;
  int _currentLevelForUI = 0;
  engine::Ref<UIManager> _uiManager;
  engine::Ref<Mortar> _mortar;
};

}  // namespace game
