/*
 * Declares the installer that carries scene-filled manager references to the container; Register
 * must run before scene data can create it, and the references must be filled before
 * InstallBindings reads them.
 */
#pragma once

#include "engine/core/Installer.h"
#include "engine/core/Ref.h"

namespace game {

class CameraManager;
class GameManager;
class LevelManager;
class LineRendererManager;
class MoneyManager;
class NavigationManager;
class SagaMapManager;
class Settings;
class ShopManager;
class UIManager;

// Binds the scene's managers into the injection container, each under its own class.
class ManagersInstaller : public engine::Installer {
 public:
  static void Register();

  void InstallBindings(engine::Container& container) override;

 private:
  engine::Ref<CameraManager> cameraManager;
  engine::Ref<UIManager> uIManager;
  engine::Ref<LevelManager> levelManager;
  engine::Ref<GameManager> gameManager;
  engine::Ref<MoneyManager> moneyManager;
  engine::Ref<NavigationManager> navigationManager;
  // Optional from here down: Register marks none of these four as required, so a scene may leave
  // them unset.
  engine::Ref<Settings> settings;
  engine::Ref<LineRendererManager> lineRendererManager;
  engine::Ref<SagaMapManager> sagaMapManager;
  engine::Ref<ShopManager> shopManager;
};

}  // namespace game
