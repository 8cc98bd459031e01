/*
 * Shows and changes the player's balance. A change reads the stored amount, writes the new one and
 * then calls LoadMoney, which reads the store again, so the HUD shows what was saved.
 */
#include "game/levels/MoneyManager.h"

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/PrefsKeys.h"
#include "game/ui/GameInfoUi.h"
#include "game/ui/UIManager.h"

namespace game {

void MoneyManager::Register() {
  // The cast picks the overload without parameters, since the bare name SetMoney would be
  // ambiguous.
  engine::registerComponent<MoneyManager>("MoneyManager")
      .field("_moneyIncrement", &MoneyManager::_moneyIncrement)
      .op("SetMoney", static_cast<void (MoneyManager::*)()>(&MoneyManager::SetMoney));
}

void MoneyManager::inject(engine::Container& container) {
  _uIManager = container.resolve<UIManager>();
}

void MoneyManager::LoadMoney() {
  _uIManager->gameInfoUi().UpdateMoneyInfo(currentMoney());
}

// With the default increment of 100, 3 shells left over pay 300, so a balance of 250 becomes 550.
void MoneyManager::SetMoney(int i_countOfBullets) {
  const float money = currentMoney();
  const float reward = _moneyIncrement * static_cast<float>(i_countOfBullets);
  _uIManager->gameInfoUi().UpdateRewardInfo(reward);
  engine::Prefs::setFloat(PrefsKeys::Money, money + reward);
  LoadMoney();
}

void MoneyManager::SetMoney() {
  engine::Prefs::setFloat(PrefsKeys::Money, currentMoney() + 1000.0f);
  LoadMoney();
}

void MoneyManager::Pay(float i_price) {
  engine::Prefs::setFloat(PrefsKeys::Money, currentMoney() - i_price);
  LoadMoney();
}

float MoneyManager::currentMoney() const {
  return engine::Prefs::getFloat(PrefsKeys::Money, PrefsKeys::MoneyDefault);
}

}  // namespace game
