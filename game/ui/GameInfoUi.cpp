/*
 * Formats game values as text and writes them to the HUD labels, and passes shell counts to the
 * icon row. SetBullets has to come before UpdateBulletInfo for the icons to follow, because the
 * row ignores changes until it has been set up. The labels and the icon row may each be absent.
 */
#include "game/ui/GameInfoUi.h"

#include "engine/data/Registry.h"
#include "engine/ui/Text.h"
#include "game/ui/BulletDisplay.h"
#include "game/ui/NumberText.h"

namespace game {

void GameInfoUi::Register() {
  engine::registerComponent<GameInfoUi>("GameInfoUi")
      .field("_bulletsText", &GameInfoUi::_bulletsText)
      .field("LevelText", &GameInfoUi::LevelText)
      .field("_moneytext", &GameInfoUi::_moneytext)
      .field("_moneyText_2", &GameInfoUi::_moneyText_2)
      .field("_bulletOnScanModeText", &GameInfoUi::_bulletOnScanModeText)
      .field("_enemyCountText", &GameInfoUi::_enemyCountText)
      .field("_altText", &GameInfoUi::_altText)
      .field("_rewardText", &GameInfoUi::_rewardText)
      .field("_bulletDisplay", &GameInfoUi::_bulletDisplay);
}

void GameInfoUi::UpdateLevel(int i_level) {
  Write(LevelText, "Level " + std::to_string(i_level));
}

void GameInfoUi::SetBullets(int i_countOfBullets) {
  // The same count serves as capacity and as current amount, so a level starts with every icon
  // available.
  if (_bulletDisplay) _bulletDisplay->SetupTable(i_countOfBullets, i_countOfBullets);
  Write(_bulletsText, std::to_string(i_countOfBullets));
  Write(_bulletOnScanModeText, std::to_string(i_countOfBullets));
}

void GameInfoUi::UpdateBulletInfo(int i_countOfBullets, int i_currentUsedBullets) {
  // The second argument is the number used, not the number left: 5 shells with 2 used shows 3.
  const int left = i_countOfBullets - i_currentUsedBullets;
  if (_bulletDisplay) _bulletDisplay->OnValueChange(left);
  Write(_bulletsText, std::to_string(left));
  Write(_bulletOnScanModeText, std::to_string(left));
}

void GameInfoUi::UpdateMoneyInfo(float i_money) {
  // Formatted once so both money labels read the same: 12.5 gives "12.5$".
  const std::string text = NumberText::General(i_money) + "$";
  Write(_moneytext, text);
  Write(_moneyText_2, text);
}

void GameInfoUi::UpdateRewardInfo(float i_reward) {
  Write(_rewardText, NumberText::General(i_reward) + " $");
}

void GameInfoUi::UpdateEnemyCountInfo(int i_enemyCount) {
  Write(_enemyCountText, std::to_string(i_enemyCount) + "  TARGETS");
}

void GameInfoUi::UpdateAltInfo(float i_positionY) {
  // Converted to feet before rounding: -2 metres becomes -6.56168 and shows as "-6.6   FT.".
  Write(_altText, NumberText::OneDecimal(i_positionY * 3.28084f) + "   FT.");
}

// A screen without one of the labels simply does not show that number.
void GameInfoUi::Write(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->setText(text);
}

}  // namespace game
