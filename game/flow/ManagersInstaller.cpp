/*
 * Takes manager references from scene data and offers them to the container, from which components
 * such as GameManager resolve them in inject. Register names the fields that scene data fills, and
 * InstallBindings passes each one on. The two lists must stay in step: a field left out of the
 * second is loaded but not bound here.
 */
#include "game/flow/ManagersInstaller.h"

#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "game/cameras/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MoneyManager.h"
#include "game/levels/NavigationManager.h"
#include "game/levels/SagaMapManager.h"
#include "game/mortar/LineRendererManager.h"
#include "game/ui/Settings.h"
#include "game/ui/ShopManager.h"
#include "game/ui/UIManager.h"

namespace game {
// Each required() applies to the field named just before it, so the first six are mandatory and
// the last four are optional. The quoted strings are the keys in scene data: changing one means
// changing the scenes too.
void ManagersInstaller::Register() {
  engine::registerComponent<ManagersInstaller>("ManagersInstaller")
      .field("cameraManager", &ManagersInstaller::cameraManager)
      .required()
      .field("uIManager", &ManagersInstaller::uIManager)
      .required()
      .field("levelManager", &ManagersInstaller::levelManager)
      .required()
      .field("gameManager", &ManagersInstaller::gameManager)
      .required()
      .field("moneyManager", &ManagersInstaller::moneyManager)
      .required()
      .field("navigationManager", &ManagersInstaller::navigationManager)
      .required()
      .field("settings", &ManagersInstaller::settings)
      .field("lineRendererManager", &ManagersInstaller::lineRendererManager)
      .field("sagaMapManager", &ManagersInstaller::sagaMapManager)
      .field("shopManager", &ManagersInstaller::shopManager);
}

// Optional references can be empty here, hence bindIfSet for each. Five of the six types
// GameManager::inject resolves are bound here; the sixth, Mortar, comes from PlayerInstaller, so
// both installers must run before that injection.
void ManagersInstaller::InstallBindings(engine::Container& container) {
  engine::bindIfSet(container, cameraManager);
  engine::bindIfSet(container, gameManager);
  engine::bindIfSet(container, moneyManager);
  engine::bindIfSet(container, levelManager);
  engine::bindIfSet(container, uIManager);
  engine::bindIfSet(container, navigationManager);
  engine::bindIfSet(container, settings);
  engine::bindIfSet(container, lineRendererManager);
  engine::bindIfSet(container, sagaMapManager);
  engine::bindIfSet(container, shopManager);
}

}  // namespace game
