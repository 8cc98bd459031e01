/*
 * Acts out the gunner's part in a shot and keeps him and the shell box at ground height. Shoot
 * starts the animation; TakeBullet, DropBullet and OnShoot, registered as operations, then show
 * the shell, let it fall and announce the shot through onShootEvent. A single shell object serves
 * every shot: Awake records its local pose, and DropBullet hides it and restores that pose for the
 * next TakeBullet.
 */
#include "game/mortar/PlayerHumanoid.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Container.h"
#include "engine/data/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tween.h"
#include "game/ui/ShootingUI.h"
#include "game/ui/UIManager.h"

namespace game {

void PlayerHumanoid::Register() {
  engine::registerComponent<PlayerHumanoid>("PlayerHumanoid")
      .field("_animator", &PlayerHumanoid::_animator)
      .required()
      .field("_layer", &PlayerHumanoid::_layer)
      .field("_transform", &PlayerHumanoid::_transform)
      .required()
      .field("_bullet", &PlayerHumanoid::_bullet)
      .required()
      .field("_bulletsBox", &PlayerHumanoid::_bulletsBox)
      .required()
      .field("_bulletTarget", &PlayerHumanoid::_bulletTarget)
      .required()
      .field("_initBulletParrent", &PlayerHumanoid::_initBulletParrent)
      .required()
      .field("_tweenTime", &PlayerHumanoid::_tweenTime)
      .op("TakeBullet", &PlayerHumanoid::TakeBullet)
      .op("DropBullet", &PlayerHumanoid::DropBullet)
      .op("OnShoot", &PlayerHumanoid::OnShoot);
}

void PlayerHumanoid::inject(engine::Container& container) {
  _uiManager = container.resolve<UIManager>();
}

void PlayerHumanoid::Awake() {
  _bullet->gameObject().setActive(false);
  _initLocalPosition = _bullet->localPosition();
  _initLocalRotation = _bullet->localRotation();
}

void PlayerHumanoid::Update() {
  // From 10 units above, so ground up to 10 above and 90 below the gunner is found.
  const auto hit = scene().system<engine::PhysicsWorld>().raycast(
      transform().position() + glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 100.0f, _layer);
  if (!hit) return;
  // Both take the height found under the gunner, and x and z stay: over ground at 2.5, (3, 0, 7)
  // becomes (3, 2.5, 7). With no hit they keep their last height.
  for (engine::Transform* standing : {_transform.get(), _bulletsBox.get()}) {
    glm::vec3 p = standing->position();
    p.y = hit->point.y;
    standing->setPosition(p);
  }
}

void PlayerHumanoid::Shoot() {
  _animator->play("Shoot");
  _uiManager->SwitchUI(_uiManager->shootingUI());
}

void PlayerHumanoid::Idle() {
  _animator->play("Idle");
}

void PlayerHumanoid::OnShoot() {
  if (onShootEvent.hasSubscribers()) onShootEvent.raise();
  _uiManager->SwitchUI(_uiManager->shootingUI());
}

void PlayerHumanoid::TakeBullet() {
  _bullet->gameObject().setActive(true);
}

void PlayerHumanoid::DropBullet() {
  engine::Transform& prop = *_bullet;
  prop.setParent(nullptr, true);
  // Turns the prop's up axis along the target's negative right axis by the shortest arc;
  // glm::rotation needs both vectors at unit length.
  prop.setRotation(glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), -_bulletTarget->right()));
  engine::Tween::moveLocalY(prop, prop.localPosition().y - 0.5f, _tweenTime).onComplete(*this, [this] {
    engine::Transform& dropped = *_bullet;
    dropped.gameObject().setActive(false);
    // The parent is set before the pose because the recorded position and rotation are local and
    // mean nothing under another parent.
    dropped.setParent(_initBulletParrent.get(), true);
    dropped.setLocalPosition(_initLocalPosition);
    dropped.setLocalRotation(_initLocalRotation);
  });
}

}  // namespace game
