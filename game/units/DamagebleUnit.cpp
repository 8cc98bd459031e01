#include "game/units/DamagebleUnit.h"

#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "game/flow/PrefsKeys.h"
#include "game/levels/Target.h"
#include "game/mortar/PlayerJoystick.h"

namespace game {

void DamagebleUnit::Register() {
  engine::registerComponent<DamagebleUnit>("DamagebleUnit")
      .field("_outline", &DamagebleUnit::_outline)
      .field("_oulnineColorOnScanningMode", &DamagebleUnit::_oulnineColorOnScanningMode)
      .field("_materials", &DamagebleUnit::_materials)
      .field("_explosionEffect", &DamagebleUnit::_explosionEffect)
      .field("_activeVisual", &DamagebleUnit::_activeVisual)
      .field("_deathVisual", &DamagebleUnit::_deathVisual)
      .field("_collider", &DamagebleUnit::_collider)
      .field("_isLive", &DamagebleUnit::_isLive)
      .field("_level", &DamagebleUnit::_level)
      .op("TakeDamage", &DamagebleUnit::TakeDamage)
      .op("ResetData", &DamagebleUnit::ResetData);
}

void DamagebleUnit::Awake() {
  _saveKey = PrefsKeys::DeathKey(gameObject().instanceId(), gameObject().name(), _level);
  if (_outline) _initOulineColor = _outline->color;
  ScanMode(false);
  PlayerJoystick::onScanModeEnter.subscribe(this, &DamagebleUnit::ScanMode);
}

void DamagebleUnit::TakeDamage() {
  if (!_isLive) return;
  // Listeners run while the unit still counts as alive: the level may declare the win from here.
  onDeath.raise(gameObject());
  _isLive = false;
  if (_activeVisual) _activeVisual->setActive(false);
  // Later explosion queries no longer find the unit.
  if (_collider) _collider->setEnabled(false);
  if (_deathVisual) _deathVisual->setActive(true);
  WriteDeathRecord(1);
  if (_explosionEffect) _explosionEffect->Play();
  if (_target) scene().destroy(_target->gameObject());
}

void DamagebleUnit::TryActive() {
  if (PrefsKeys::IsSet(engine::Prefs::getInt(_saveKey, PrefsKeys::DeathKeyDefault))) {
    _isLive = false;
    ShowAlive(false);
  } else {
    ShowAlive(true);
    _isLive = true;
  }
}

void DamagebleUnit::ResetData() {
  WriteDeathRecord(0);
}

void DamagebleUnit::SetTarget(engine::Ref<Target> i_target) {
  _target = i_target;
}

void DamagebleUnit::ScanMode(bool i_onOff) {
  // The outline colour is set inside the loop: a unit without materials keeps its outline colour.
  for (const engine::MaterialRef& ref : _materials) {
    const auto material = engine::RenderAssets::material(ref.name);
    if (i_onOff) {
      if (material) material->enableKeyword("_EMISSION");
      if (_outline) _outline->color = _oulnineColorOnScanningMode;
    } else {
      if (material) material->disableKeyword("_EMISSION");
      if (_outline) _outline->color = _initOulineColor;
    }
  }
}

bool DamagebleUnit::isActive() const {
  return !PrefsKeys::IsSet(engine::Prefs::getInt(_saveKey, PrefsKeys::DeathKeyDefault));
}

void DamagebleUnit::ShowAlive(bool alive) {
  if (_activeVisual) _activeVisual->setActive(alive);
  if (_collider) _collider->setEnabled(alive);
  if (_deathVisual) _deathVisual->setActive(!alive);
}

void DamagebleUnit::WriteDeathRecord(int value) const {
  // A unit whose level was never shown has no key yet; writing under an empty key would only add junk.
  if (!_saveKey.empty()) engine::Prefs::setInt(_saveKey, value);
}

}  // namespace game
