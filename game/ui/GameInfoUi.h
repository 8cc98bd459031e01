#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class BulletDisplay;

// The HUD's labels. It keeps no game state: every operation overwrites its labels with what it is given.
class GameInfoUi : public engine::Component {
 public:
  static void Register();

  void UpdateLevel(int i_level);
  // A new level's shell budget: the shell counter is rebuilt.
  void SetBullets(int i_countOfBullets);
  void UpdateBulletInfo(int i_countOfBullets, int i_currentUsedBullets);
  void UpdateMoneyInfo(float i_money);
  void UpdateRewardInfo(float i_reward);
  void UpdateEnemyCountInfo(int i_enemyCount);
  // Metres in, feet shown.
  void UpdateAltInfo(float i_positionY);

 private:
  static void Write(const engine::Ref<engine::Text>& label, const std::string& text);

  engine::Ref<engine::Text> _bulletsText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> _moneytext;
  engine::Ref<engine::Text> _moneyText_2;
  engine::Ref<engine::Text> _bulletOnScanModeText;
  engine::Ref<engine::Text> _enemyCountText;
  engine::Ref<engine::Text> _altText;
  engine::Ref<engine::Text> _rewardText;
  engine::Ref<BulletDisplay> _bulletDisplay;
};

}  // namespace game
