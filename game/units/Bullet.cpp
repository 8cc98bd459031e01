/*
 * Carries a shell from launch to the report that its shot is over. Shoot pushes the body, and
 * physics then drives the callbacks: FixedUpdate records the highest point, OnTriggerEnter
 * compares against it to detect the fall into an explosion area, and OnCollisionEnter freezes the
 * shell and starts the explosion. Helper shells released in the trigger step are kept in
 * _helperBullets until the contact sets them off. The end is reported through a delayed call, so
 * listeners hear area, contact and completion as separate events.
 */
#include "game/units/Bullet.h"

#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Services.h"
#include "engine/tween/Tween.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/CameraShake.h"
#include "game/flow/GameManager.h"
#include "game/flow/MyExtansion.h"
#include "game/units/BurnMark.h"
#include "game/units/HelperBullet.h"

namespace game {

void Bullet::Register() {
  engine::registerComponent<Bullet>("Bullet")
      .field("_hepperBulletsPoints", &Bullet::_hepperBulletsPoints)
      .field("_hasHelperBullets", &Bullet::_hasHelperBullets)
      .field("_helperBulletTransform", &Bullet::_helperBulletTransform)
      .field("_thisRGB", &Bullet::_thisRGB)
      .required()
      .field("_visual", &Bullet::_visual)
      .required()
      .enumField("_forceMode", &Bullet::_forceMode,
                 {{"Force", engine::ForceMode::Force},
                  {"Acceleration", engine::ForceMode::Acceleration},
                  {"Impulse", engine::ForceMode::Impulse},
                  {"VelocityChange", engine::ForceMode::VelocityChange}})
      .field("_explosionEffect", &Bullet::_explosionEffect)
      .required()
      .field("_burnEffect", &Bullet::_burnEffect)
      .required()
      .field("_innerVisuel", &Bullet::_innerVisuel)
      .required();
}

// Call it before the contact: CreateExplosion reads the camera manager and the delay stored here.
void Bullet::Shoot(const glm::vec3& i_force, CameraManager& i_cameraManager, float i_delayTime) {
  _thisRGB->addForce(i_force, _forceMode);
  _cameraManager = i_cameraManager;
  _delayTime = i_delayTime;
}

void Bullet::Update() {
  const glm::vec3 velocity = _thisRGB->velocity();
  // Compares squared speed, so the cut-off is about 0.00001 units per second. Below it the
  // velocity gives no usable direction and the visual keeps its last rotation.
  if (glm::dot(velocity, velocity) >= 9.9999994e-11f)
    _visual->setRotation(engine::Transform::lookRotation(velocity, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void Bullet::FixedUpdate() {
  const float height = transform().position().y;
  // _up starts at the lowest float, so the first step takes the current height. After the area
  // report the peak is frozen.
  if (height > _up && !_used) _up = height;
}

void Bullet::OnTriggerEnter(engine::Collider& i_other) {
  // Only on the way down: a shell rising through an area reports nothing.
  if (i_other.gameObject().layer() != kExplosionAreaLayer || _used || !(_up > transform().position().y))
    return;
  // Set before the event is raised, so one shell reports at most one area. With a peak of 12,
  // entering at 11.5 passes the test above; entering at 12 does not.
  _used = true;
  onBulletExplosionArea.raise();
  if (!_helperBulletTransform) return;
  for (const auto& point : _hepperBulletsPoints) {
    HelperBullet& copy = *_helperBulletTransform.instantiate(scene());
    engine::Transform& helper = copy.transform();
    // As children of _visual the helpers travel and turn with the shell while they spread from its
    // centre over half a second. Each point's local position is therefore read in the space of
    // _visual.
    helper.setParent(_visual.get());
    helper.setLocalPosition(glm::vec3(0.0f));
    helper.setLocalEulerAngles(glm::vec3(0.0f));
    engine::Tween::moveLocal(helper, point->localPosition(), 0.5f);
    _helperBullets.emplace_back(copy);
    _innerVisuel->setActive(false);
  }
}

void Bullet::OnCollisionEnter(const engine::Collision&) {
  onCollision.raise();
  // Helpers hang under _visual, so switching that off would hide their explosions too; a cluster
  // shell hides just its inner body.
  if (_hasHelperBullets)
    _innerVisuel->setActive(false);
  else
    _visual->gameObject().setActive(false);
  // The shell stays where it hit.
  _thisRGB->isKinematic = true;
  CreateExplosion();
}

void Bullet::CreateExplosion() {
  // A shell that was never launched has no camera to shake.
  if (_cameraManager) _cameraManager->cameraShake().ShakeCamera(2.0f, 0.5f);
  engine::Services::current().haptics().success();
  if (_hasHelperBullets) {
    // Helpers exist only if the shell fell through an area first; otherwise the list is empty and
    // no explosion effect plays here.
    for (const auto& helper : _helperBullets)
      if (helper) helper->Explision();
  } else {
    _explosionEffect->Play();
    _burnEffect->setActive(true);
    BurnMark::Place(*_burnEffect, transform().position());
  }
  MyExtansion::Invoke(
      *this, [this] { CompliteExplosion(); }, _delayTime);
}

void Bullet::CompliteExplosion() {
  // A win or loss declared during the delay ends the shot without this report.
  if (GameManager::gameOn) onExplosionComplite.raise();
}

}  // namespace game
