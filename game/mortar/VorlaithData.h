#pragma once

#include <string>

#include "engine/core/LayerMask.h"
#include "engine/data/ResourceRef.h"
#include "engine/data/TemplateOf.h"

namespace game {

class Bullet;

// One mortar configuration: an upgrade level or a shell type of the shop. A data asset; the values below
// are those of a new asset ("Data/VorlaithData/VorlaithData").
class VorlaithData {
 public:
  static void Register();

  int level() const { return _level; }
  float price() const { return _price; }
  float damageRadius() const { return _damageRadius; }
  engine::LayerMask damagebleLayerMask() const { return _damagebleLayerMask; }
  engine::LayerMask ignorLayerMask() const { return _ignorLayer; }
  float forceIncrement() const { return _forcePowerIncrement; }
  const engine::TemplateOf<Bullet>& bullet() const { return _bullet; }
  float minHorizontal() const { return _minHorizontal; }
  float maxHorizontal() const { return _maxHorizontal; }
  float minVertical() const { return _minVertical; }
  float maxVertical() const { return _maxVertical; }
  float minForce() const { return _minForce; }
  float maxForce() const { return _maxFoce; }
  const engine::SpriteRef& bulletImage() const { return _bulletImage; }
  const std::string& bulletName() const { return _bulletName; }

  // In memory only, for the rest of the run; the asset file is never written.
  void ChangeDamageRadius(float i_radius) { _damageRadius = i_radius; }

 private:
  int _level = 1;
  float _price = 500.0f;
  float _damageRadius = 8.0f;
  engine::LayerMask _damagebleLayerMask;
  engine::LayerMask _ignorLayer;
  float _forcePowerIncrement = 1.0f;
  engine::TemplateOf<Bullet> _bullet;
  float _minHorizontal = 0.0f;
  float _maxHorizontal = 0.0f;
  float _minVertical = 0.0f;
  float _maxVertical = 0.0f;
  float _minForce = 0.0f;
  float _maxFoce = 0.0f;
  engine::SpriteRef _bulletImage;
  std::string _bulletName;
};

}  // namespace game
