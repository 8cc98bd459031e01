#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/ResourceRef.h"
#include "game/units/IDamageble.h"

namespace engine {
class Collider;
class Outline;
class ParticleSystem;
}  // namespace engine

namespace game {

class Target;

// A unit of a level: alive or destroyed, its death recorded in the preferences store so the level can
// bring it back as it was. It glows and changes its outline while the player scans the battlefield.
class DamagebleUnit : public engine::Component, public IDamageble {
 public:
  static void Register();

  // Raised once per death, with the unit's own scene object, while the unit still counts as alive.
  engine::Event<engine::GameObject&> onDeath;

  void Awake() override;

  void TakeDamage() override;
  // Brings the unit up alive or destroyed from its death record.
  virtual void TryActive();
  // Forgets the death; the unit looks destroyed until the next TryActive.
  void ResetData();
  void SetTarget(engine::Ref<Target> i_target);
  void ScanMode(bool i_onOff);

  bool isLive() const { return _isLive; }
  // No death recorded under the unit's key.
  bool isActive() const;
  const std::string& saveKey() const { return _saveKey; }

 private:
  void ShowAlive(bool alive);
  void WriteDeathRecord(int value) const;

  engine::Ref<engine::Outline> _outline;
  engine::Color _oulnineColorOnScanningMode;
  std::vector<engine::MaterialRef> _materials;
  engine::Ref<engine::ParticleSystem> _explosionEffect;
  engine::Ref<engine::GameObject> _activeVisual;
  engine::Ref<engine::GameObject> _deathVisual;
  engine::Ref<engine::Collider> _collider;
  bool _isLive = true;
  int _level = 0;
  std::string _saveKey;
  engine::Color _initOulineColor;
  engine::Ref<Target> _target;
};

}  // namespace game
