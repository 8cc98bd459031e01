/*
 * Binds the names used in the asset data to the private fields of a mortar configuration, which
 * other code reads through the accessors in the header.
 */
#include "game/mortar/VorlaithData.h"

#include "engine/data/Registry.h"
#include "game/units/Bullet.h"

namespace game {

void VorlaithData::Register() {
  // The strings must match the asset data letter for letter, so correcting a spelling here means
  // changing the assets too: _maxFoce feeds maxForce(). Only _bullet is marked as required.
  engine::registerAsset<VorlaithData>("VorlaithData")
      .field("_level", &VorlaithData::_level)
      .field("_price", &VorlaithData::_price)
      .field("_damageRadius", &VorlaithData::_damageRadius)
      .field("_damagebleLayerMask", &VorlaithData::_damagebleLayerMask)
      .field("_ignorLayer", &VorlaithData::_ignorLayer)
      .field("_forcePowerIncrement", &VorlaithData::_forcePowerIncrement)
      .field("_bullet", &VorlaithData::_bullet)
      .required()
      .field("_minHorizontal", &VorlaithData::_minHorizontal)
      .field("_maxHorizontal", &VorlaithData::_maxHorizontal)
      .field("_minVertical", &VorlaithData::_minVertical)
      .field("_maxVertical", &VorlaithData::_maxVertical)
      .field("_minForce", &VorlaithData::_minForce)
      .field("_maxFoce", &VorlaithData::_maxFoce)
      .field("_bulletImage", &VorlaithData::_bulletImage)
      .field("_bulletName", &VorlaithData::_bulletName);
}

}  // namespace game
