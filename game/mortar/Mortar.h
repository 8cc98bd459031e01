#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ResourceRef.h"
#include "game/mortar/AimingType.h"

namespace engine {
class Animator;
class AudioSource;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

class CameraManager;
class GameManager;
class LevelManager;
class MortarUpgrade;
class NavigationManager;
class PlayerHumanoid;
class PlayerJoystick;
class UIManager;

// The player's weapon. Each aiming frame it turns its pivots to the sliders' angles and sets the launch
// power; until the first shot ever it shows where the shell would land. It stands on the level's firing
// point, fires when the gunner's animation says so, counts the shells used in the level (kept across
// restarts) and does the end-of-level bookkeeping.
class Mortar : public engine::Component {
 public:
  static void Register();

  // Raised once in the game's lifetime, at the first shot predicted to reach no damageable unit.
  static inline engine::Event<> onFirstMiss;

  void inject(engine::Container& container) override;
  void Start() override;
  void Update() override;

  void LoadData();
  void DrowTrajectory();
  // The firing sequence, run by the gunner's firing event.
  void Shoot();
  float GetRotateAngle(AimingType i_aimingType) const;
  // Takes the point's world position and rotation, and no parent.
  void SetPosition(engine::Transform& i_point);
  // On win and loss: remembers the shells used for the reward, clears the count and removes the shells.
  void ResetData();

  float getHorizontalRotationRange() const;
  // The current level's shells minus those used in the level that ended last.
  int unusedBullets() const;
  int usedBullets() const { return _usedbullet; }
  MortarUpgrade& mortarUpgrade() const { return *_mortarUpgrade; }
  PlayerHumanoid& playerHumanoid() const { return *_playerHumanoid; }

 private:
  class Shot;

  void Aimnig();

  engine::Ref<MortarUpgrade> _mortarUpgrade;
  engine::Ref<engine::Transform> _horizontalTrans;
  engine::Ref<engine::Transform> _VerticalTrans;
  engine::Ref<engine::Transform> _bulletSpawnPoint;
  float _shootPower = 0.0f;
  engine::Ref<engine::Transform> _rightStandLeg;
  engine::Ref<engine::Transform> _leftStandLeg;
  engine::Ref<engine::Transform> _rightUpLeg;
  engine::Ref<engine::Transform> _leftUpLeg;
  engine::Ref<engine::Transform> _explosionPoint;
  std::vector<engine::Ref<engine::ParticleSystem>> _shootEffects;
  engine::Ref<engine::AudioSource> _shootSound;
  engine::Ref<engine::Animator> _mortarLulaAnimator;
  engine::Ref<engine::MeshRenderer> _tutorialTarget;
  engine::MaterialRef _red;
  engine::MaterialRef _green;
  engine::Ref<PlayerHumanoid> _playerHumanoid;
  engine::Ref<PlayerJoystick> _playerJoyustick;
  engine::Ref<CameraManager> _cameraManager;
  engine::Ref<UIManager> _uIManager;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<GameManager> _gameManager;
  engine::Ref<NavigationManager> _navigationManager;
  int _tutorialPlay = 0;
  std::vector<engine::Ref<engine::GameObject>> _bullest;
  float _horizontalAngle = 0.0f;
  float _verticalAngle = 0.0f;
  int _usedbullet = 0;
  int _usedBulletForMoney = 0;
};

}  // namespace game
