/*
 * Gathers the Register calls of the game's components behind one guarded entry, and offers two
 * resets for static state that outlives a scene. Registration takes effect once per process and
 * neither reset undoes it, while the resets may run as often as a new game needs. The full reset
 * handles GameManager's own statics first and then the events listed here.
 */
#include "game/flow/GameComponents.h"

#include "game/cameras/CameraManager.h"
#include "game/cameras/CameraShake.h"
#include "game/cameras/DragCamera.h"
#include "game/flow/GameManager.h"
#include "game/flow/ManagersInstaller.h"
#include "game/flow/PlayerInstaller.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPointOnUI.h"
#include "game/levels/MoneyManager.h"
#include "game/levels/NavigationManager.h"
#include "game/levels/SagaMapManager.h"
#include "game/levels/Target.h"
#include "game/mortar/Aiming.h"
#include "game/mortar/LineRendererManager.h"
#include "game/mortar/MeshController.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/MortarUpgrade.h"
#include "game/mortar/PlayerHumanoid.h"
#include "game/mortar/PlayerJoystick.h"
#include "game/mortar/VorlaithData.h"
#include "game/tutorials/AimingHorisontalTutorial.h"
#include "game/tutorials/AimingVerticalTutorial.h"
#include "game/tutorials/BaseTutorial.h"
#include "game/tutorials/BattleTutorial.h"
#include "game/tutorials/BulletShopTutorial.h"
#include "game/tutorials/CloseUpgradeTutorial.h"
#include "game/tutorials/DragTutorial.h"
#include "game/tutorials/InnerBulletBuyTutorial.h"
#include "game/tutorials/InnerUpgradeTutorial.h"
#include "game/tutorials/ScanningTutorial.h"
#include "game/tutorials/ShootTutorial.h"
#include "game/tutorials/TutorialManager.h"
#include "game/tutorials/UpgradeTutorial.h"
#include "game/ui/BulletDisplay.h"
#include "game/ui/BulletDisplayItem.h"
#include "game/ui/GameInfoUi.h"
#include "game/ui/PenguinToggle.h"
#include "game/ui/Settings.h"
#include "game/ui/ShopItem.h"
#include "game/ui/ShopManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeButton.h"
#include "game/units/Bullet.h"
#include "game/units/DamagebleUnit.h"
#include "game/units/Enemy.h"
#include "game/units/FriendlyUnit.h"
#include "game/units/HelperBullet.h"
#include "game/units/HelperDamagebleUnit.h"
#include "game/units/Humanoid.h"
#include "game/units/HumanoidEnemy.h"
#include "game/units/ProjectObject.h"

namespace game {

// A function-local flag makes the second and later calls return before the first Register, so
// repeated calls add nothing. A new component class that scene data should create needs its own
// line in this list and its include above.
void RegisterGameComponents() {
  static bool done = false;
  if (done) return;
  // Set before the calls, so a nested call returns at once. It is a plain bool, so the first call
  // must not overlap another on a second thread.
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
  LineRendererManager::Register();
  UIManager::Register();
  PenguinToggle::Register();
  Settings::Register();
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
  LevelPointOnUI::Register();
  SagaMapManager::Register();
  BaseTutorial::Register();
  AimingHorisontalTutorial::Register();
  AimingVerticalTutorial::Register();
  ShootTutorial::Register();
  ScanningTutorial::Register();
  DragTutorial::Register();
  BattleTutorial::Register();
  BulletShopTutorial::Register();
  InnerBulletBuyTutorial::Register();
  InnerUpgradeTutorial::Register();
  UpgradeTutorial::Register();
  CloseUpgradeTutorial::Register();
  TutorialManager::Register();
  VorlaithData::Register();
  MortarUpgrade::Register();
  MeshController::Register();
  PlayerHumanoid::Register();
  PlayerJoystick::Register();
  Aiming::Register();
  Bullet::Register();
  HelperBullet::Register();
  CameraShake::Register();
  ShopManager::Register();
  ShopItem::Register();
  UpgradeButton::Register();
}

// Each class listed gives up one event, except DragTutorial with two. GameManager's win and loss
// events are not among them, since ResetStatics empties those. A new static event has to be added
// here, or its remaining subscribers carry over into the next game.
void ClearGameEvents() {
  PlayerJoystick::onScanModeEnter.clear();
  Mortar::onFirstMiss.clear();
  AimingHorisontalTutorial::onTutorialDone.clear();
  AimingVerticalTutorial::onTutorialDone.clear();
  ShootTutorial::onTutorialDone.clear();
  ScanningTutorial::onTutorialDone.clear();
  DragTutorial::onTutorialDone.clear();
  DragTutorial::onStart.clear();
  // GameManager::StartPlay raises this event only when it has subscribers, so after the clear play
  // starts without it until something subscribes again.
  BattleTutorial::onTutorialDone.clear();
  BulletShopTutorial::onTutorialDone.clear();
  InnerBulletBuyTutorial::onTutorialDone.clear();
  InnerUpgradeTutorial::onTutorialDone.clear();
  UpgradeTutorial::onTutorialDone.clear();
  CloseUpgradeTutorial::onTutorialDone.clear();
}

// Covers static flags and events only: the component registrations and the stored preferences stay
// as they are, so a caller that also needs fresh progress must reset the preferences itself.
void ResetGameStatics() {
  GameManager::ResetStatics();
  ClearGameEvents();
}

}  // namespace game
