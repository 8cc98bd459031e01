#pragma once

#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TemplateOf.h"
#include "engine/physics/ForceMode.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class CameraManager;
class HelperBullet;

// A shell: pushed once, it flies under physics, reports falling into an explosion area, its contact and,
// after a delay, the end of the shot. It damages nothing itself.
class Bullet : public engine::Component {
 public:
  static void Register();

  engine::Event<> onExplosionComplite;
  engine::Event<> onCollision;
  engine::Event<> onBulletExplosionArea;

  void Shoot(const glm::vec3& i_force, CameraManager& i_cameraManager, float i_delayTime);

  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& i_other) override;
  void OnCollisionEnter(const engine::Collision& i_collision) override;

  // Explosion areas are trigger volumes on this layer.
  static constexpr int kExplosionAreaLayer = 7;

 private:
  void CreateExplosion();
  void CompliteExplosion();

  std::vector<engine::Ref<engine::Transform>> _hepperBulletsPoints;
  bool _hasHelperBullets = false;
  engine::TemplateOf<HelperBullet> _helperBulletTransform;
  engine::Ref<engine::Rigidbody> _thisRGB;
  engine::Ref<engine::Transform> _visual;
  engine::ForceMode _forceMode = engine::ForceMode::Impulse;
  engine::Ref<engine::ParticleSystem> _explosionEffect;
  engine::Ref<engine::GameObject> _burnEffect;
  engine::Ref<engine::GameObject> _innerVisuel;
  float _up = std::numeric_limits<float>::lowest();
  bool _used = false;
  engine::Ref<CameraManager> _cameraManager;
  float _delayTime = 0.0f;
  std::vector<engine::Ref<HelperBullet>> _helperBullets;
};

}  // namespace game
