#pragma once

#include "engine/core/Installer.h"
#include "engine/core/Ref.h"

namespace game {

class Mortar;
class PlayerJoystick;
class UpgradeButton;

// Binds the player's objects into the injection container.
class PlayerInstaller : public engine::Installer {
 public:
  static void Register();

  void InstallBindings(engine::Container& container) override;

 private:
  engine::Ref<PlayerJoystick> _playerJoystick;
  engine::Ref<Mortar> _vorlaith;
  engine::Ref<UpgradeButton> _upgradeButton;
};

}  // namespace game
