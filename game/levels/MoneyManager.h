#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UIManager;

// The player's money. It lives only in the preferences store: every operation reads it there and every
// change is written back at once.
class MoneyManager : public engine::Component {
 public:
  static void Register();

  void inject(engine::Container& container) override;

  void LoadMoney();
  // Pays the reward for i_countOfBullets shells left over.
  void SetMoney(int i_countOfBullets);
  // Adds 1000; for a control bound in scene data.
  void SetMoney();
  // No balance check here: callers test currentMoney against the price first.
  void Pay(float i_price);

  float currentMoney() const;

 private:
  float _moneyIncrement = 100.0f;
  engine::Ref<UIManager> _uIManager;
};

}  // namespace game
