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
namespace {

// An unset reference binds nothing; whoever needs that class then fails to resolve it, naming the class.
template <class T>
void bindIfSet(engine::Container& container, const engine::Ref<T>& instance) {
  if (instance) container.bind<T>(*instance);
}

}  // namespace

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

void ManagersInstaller::InstallBindings(engine::Container& container) {
  bindIfSet(container, cameraManager);
  bindIfSet(container, gameManager);
  bindIfSet(container, moneyManager);
  bindIfSet(container, levelManager);
  bindIfSet(container, uIManager);
  bindIfSet(container, navigationManager);
  bindIfSet(container, settings);
  bindIfSet(container, lineRendererManager);
  bindIfSet(container, sagaMapManager);
  bindIfSet(container, shopManager);
}

}  // namespace game
