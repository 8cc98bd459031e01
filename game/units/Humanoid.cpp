/*
 * Switches a figure between animation and ragdoll. Awake picks an idle animation, records where
 * each body was placed and makes the bodies kinematic. TakeDamage hands them to physics, and
 * Revive uses the recorded poses to undo the fall.
 */
#include "game/units/Humanoid.h"

#include <random>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/data/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"

namespace game {
namespace {

constexpr const char* kAnimationIndex = "AnimationIndex";

}  // namespace

void Humanoid::Register() {
  engine::registerComponent<Humanoid>("Humanoid")
      .field("_animator", &Humanoid::_animator)
      .field("_rigidbodies", &Humanoid::_rigidbodies)
      .field("_animationIndex", &Humanoid::_animationIndex)
      .field("_outline", &Humanoid::_outline)
      .op("TakeDamage", &Humanoid::TakeDamage)
      .op("Test", &Humanoid::Test);
}

void Humanoid::Awake() {
  if (_animator) {
    _animator->setEnabled(true);
    // 1 or 2, evenly; seeded by the figure so the same level looks the same in every run.
    std::mt19937 random(static_cast<unsigned>(gameObject().instanceId()));
    _animator->setInteger(kAnimationIndex, std::uniform_int_distribution<int>(1, 2)(random));
  }
  _placedPoses.clear();
  for (const auto& body : _rigidbodies) {
    // A missing body still gets a default pose, so index i means the same body in both lists when
    // Revive pairs them.
    _placedPoses.push_back(body ? Pose{body->transform().localPosition(), body->transform().localRotation()}
                                : Pose{});
    if (body) body->isKinematic = true;
  }
}

void Humanoid::TakeDamage() {
  // The animator goes off first so that it no longer poses the bones physics is about to move.
  if (_animator) _animator->setEnabled(false);
  for (const auto& body : _rigidbodies) {
    if (!body) continue;
    body->isKinematic = false;
    // A sleeping body could otherwise hang in place until something touched it.
    body->wakeUp();
  }
  if (_outline) _outline->setEnabled(false);
}

void Humanoid::Revive() {
  // Bounded by both lists: before Awake has run there are no poses, and no body is touched.
  for (std::size_t i = 0; i < _rigidbodies.size() && i < _placedPoses.size(); ++i) {
    const auto& body = _rigidbodies[i];
    if (!body) continue;
    // Kinematic before the pose is restored, so that physics does not pull the body away again.
    body->isKinematic = true;
    body->transform().setLocalPosition(_placedPoses[i].position);
    body->transform().setLocalRotation(_placedPoses[i].rotation);
  }
  if (_animator) _animator->setEnabled(true);
  if (_outline) _outline->setEnabled(true);
}

// Replaces the random choice made in Awake with the configured index.
void Humanoid::Test() {
  if (_animator) _animator->setInteger(kAnimationIndex, _animationIndex);
}

}  // namespace game
