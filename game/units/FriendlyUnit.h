#pragma once

#include "engine/core/Ref.h"
#include "game/units/DamagebleUnit.h"

namespace game {

class GameManager;

// A unit that must not be hit: hitting it loses the level.
class FriendlyUnit : public DamagebleUnit {
 public:
  static void Register();

  void inject(engine::Container& container) override;
  void TakeDamage() override;

 private:
  engine::Ref<GameManager> _gameManager;
};

}  // namespace game
