/*
 * Ends a helper shell on its parent shell's order, swapping the visual for an explosion and a burn
 * mark.
 */
#include "game/units/HelperBullet.h"

#include "engine/data/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "game/units/BurnMark.h"

namespace game {

void HelperBullet::Register() {
  engine::registerComponent<HelperBullet>("HelperBullet")
      .field("_explosionEffect", &HelperBullet::_explosionEffect)
      .required()
      .field("_visual", &HelperBullet::_visual)
      .required()
      .field("_burnEffect", &HelperBullet::_burnEffect)
      .required();
}

void HelperBullet::Explision() {
  _visual->gameObject().setActive(false);
  _explosionEffect->Play();
  _burnEffect->setActive(true);
  // Uses the helper's own position, so helpers that have spread apart mark different spots.
  BurnMark::Place(*_burnEffect, transform().position());
}

}  // namespace game
