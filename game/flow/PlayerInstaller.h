#pragma once

#include "engine/core/Installer.h"
#include "engine/core/Ref.h"

namespace game {

class Mortar;

// Binds the player's objects into the injection container.
class PlayerInstaller : public engine::Installer {
 public:
  static void Register();

  void InstallBindings(engine::Container& container) override;

 private:
  engine::Ref<Mortar> _vorlaith;
};

}  // namespace game
