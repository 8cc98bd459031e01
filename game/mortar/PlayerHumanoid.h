#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
}

namespace game {

class UIManager;

// The gunner: the fire button starts the firing animation, whose events take a shell, drop it into the
// barrel and fire the mortar. The gunner and the shell box stand on the ground under him.
class PlayerHumanoid : public engine::Component {
 public:
  static void Register();

  engine::Event<> onShootEvent;

  void inject(engine::Container& container) override;
  void Awake() override;
  void Update() override;

  void Shoot();
  void Idle();
  // Events of the firing animation.
  void OnShoot();
  void TakeBullet();
  void DropBullet();

 private:
  engine::Ref<engine::Animator> _animator;
  engine::LayerMask _layer;
  engine::Ref<engine::Transform> _transform;
  engine::Ref<engine::Transform> _bullet;
  engine::Ref<engine::Transform> _bulletsBox;
  engine::Ref<engine::Transform> _bulletTarget;
  engine::Ref<engine::Transform> _initBulletParrent;
  float _tweenTime = 0.2f;
  glm::vec3 _initLocalPosition{0.0f};
  glm::quat _initLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Ref<UIManager> _uiManager;
};

}  // namespace game
