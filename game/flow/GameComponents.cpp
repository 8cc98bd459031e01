#include "game/flow/GameComponents.h"

#include "game/cameras/CameraManager.h"
#include "game/cameras/DragCamera.h"
#include "game/flow/GameManager.h"
#include "game/flow/ManagersInstaller.h"
#include "game/flow/PlayerInstaller.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MoneyManager.h"
#include "game/levels/NavigationManager.h"
#include "game/levels/Target.h"
#include "game/mortar/Mortar.h"
#include "game/ui/BulletDisplay.h"
#include "game/ui/BulletDisplayItem.h"
#include "game/ui/GameInfoUi.h"
#include "game/ui/UIManager.h"
#include "game/units/DamagebleUnit.h"
#include "game/units/Enemy.h"
#include "game/units/FriendlyUnit.h"
#include "game/units/HelperDamagebleUnit.h"
#include "game/units/Humanoid.h"
#include "game/units/HumanoidEnemy.h"
#include "game/units/ProjectObject.h"

namespace game {

void RegisterGameComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  GameManager::Register();
  ManagersInstaller::Register();
  PlayerInstaller::Register();
  Level::Register();
  LevelManager::Register();
  MoneyManager::Register();
  NavigationManager::Register();
  Target::Register();
  Mortar::Register();
  UIManager::Register();
  GameInfoUi::Register();
  BulletDisplay::Register();
  BulletDisplayItem::Register();
  CameraManager::Register();
  DragCamera::Register();
  DamagebleUnit::Register();
  Enemy::Register();
  HumanoidEnemy::Register();
  FriendlyUnit::Register();
  HelperDamagebleUnit::Register();
  Humanoid::Register();
  ProjectObject::Register();
}

}  // namespace game
