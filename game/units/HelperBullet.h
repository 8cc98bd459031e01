#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// One helper shell of a cluster shell: released into the explosion area, it explodes with its shell.
class HelperBullet : public engine::Component {
 public:
  static void Register();

  // Called by its shell at the shell's contact.
  void Explision();

 private:
  engine::Ref<engine::ParticleSystem> _explosionEffect;
  engine::Ref<engine::Transform> _visual;
  engine::Ref<engine::GameObject> _burnEffect;
};

}  // namespace game
