/*
 * Turns slider percentages into pivot angles and launch power, and runs a shot from firing to its
 * outcome. The landing place and the units hit are predicted at the moment of firing; the shell's
 * own events only decide when damage, cameras, UI and gunner react. Preview and shot use the same
 * force formula and prediction call, so the tutorial marker agrees with the shot. The used-shell
 * count lives both in memory and in the prefs, and the two are changed together. Upgrade data is
 * read afresh for each use, because the shop can swap it for a single shot.
 */
#include "game/mortar/Mortar.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Container.h"
#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Services.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/BulletFollowCamera.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/CameraShake.h"
#include "game/cameras/ExplosionCamera.h"
#include "game/flow/GameManager.h"
#include "game/flow/LossMode.h"
#include "game/flow/MyExtansion.h"
#include "game/flow/PrefsKeys.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/NavigationManager.h"
#include "game/levels/Target.h"
#include "game/mortar/MortarUpgrade.h"
#include "game/mortar/PlayerHumanoid.h"
#include "game/mortar/PlayerJoystick.h"
#include "game/mortar/VorlaithData.h"
#include "game/tutorials/AimingHorisontalTutorial.h"
#include "game/tutorials/AimingVerticalTutorial.h"
#include "game/ui/GameInfoUi.h"
#include "game/ui/PlayModeUI.h"
#include "game/ui/ShootingUI.h"
#include "game/ui/UIManager.h"
#include "game/units/Bullet.h"
#include "game/units/IDamageble.h"

namespace game {
namespace {

// Limits a prediction to 4999 physics steps after launch; at a step of 0.02 s, for example, that
// is about 100 s of flight.
constexpr int kMaxStepCount = 5000;

}  // namespace

// One shot's prediction, shared by the handlers that the shot subscribes to its shell's events.
class Mortar::Shot {
 public:
  explicit Shot(Mortar& i_mortar) : _mortar(i_mortar) {}

  void ExplosionArea() {
    CameraManager& cameras = *_mortar->_cameraManager;
    cameras.SwitchCamera(cameras.explosionCamera());
  }

  // The outcome was fixed at firing: whatever the shell touched, the predicted units take the damage.
  void Damage() {
    // The level is looked up at impact, not at firing, so units are searched in whichever level is
    // current by then.
    Level* level = _mortar->_levelManager->currentLevel();
    if (!level) return;
    for (const auto& collider : hitsAndPosition.collider) {
      // A collider found at firing may be destroyed while the shell is in flight.
      if (!collider) continue;
      if (IDamageble* unit = level->GetEnemyBySceneObject(collider->gameObject())) unit->TakeDamage();
    }
  }

  // Runs after the shell's explosion and either ends the level or returns to aiming. Shoot has
  // already counted this shell, so in a level of 3 the third shot compares 3 with 3 and goes to
  // the loss mode. If a win has been raised before this, ResetData has set the count to 0 and the
  // loss branch is not taken.
  void Complite() {
    Mortar& mortar = *_mortar;
    const Level* level = mortar._levelManager->currentLevel();
    if (level && mortar._usedbullet == level->countOfBullets()) {
      mortar._gameManager->SwitchGameMode(mortar._gameManager->lossMode());
      return;
    }
    mortar._cameraManager->SwitchCamera(mortar._cameraManager->aimingCamera());
    mortar._uIManager->SwitchUI(mortar._uIManager->playModeUI());
  }

  void Gunner() { _mortar->_playerHumanoid->Idle(); }

  PhysicsHit hitsAndPosition;

 private:
  engine::Ref<Mortar> _mortar;
};

// Fields not marked required may be left out of the scene data, which is why Shoot tests
// _shootSound before playing it.
void Mortar::Register() {
  engine::registerComponent<Mortar>("Mortar")
      .field("_mortarUpgrade", &Mortar::_mortarUpgrade)
      .required()
      .field("_horizontalTrans", &Mortar::_horizontalTrans)
      .required()
      .field("_VerticalTrans", &Mortar::_VerticalTrans)
      .required()
      .field("_bulletSpawnPoint", &Mortar::_bulletSpawnPoint)
      .required()
      .field("_shootPower", &Mortar::_shootPower)
      .field("_rightStandLeg", &Mortar::_rightStandLeg)
      .required()
      .field("_leftStandLeg", &Mortar::_leftStandLeg)
      .required()
      .field("_rightUpLeg", &Mortar::_rightUpLeg)
      .required()
      .field("_leftUpLeg", &Mortar::_leftUpLeg)
      .required()
      .field("_explosionPoint", &Mortar::_explosionPoint)
      .required()
      .field("_shootEffects", &Mortar::_shootEffects)
      .field("_shootSound", &Mortar::_shootSound)
      .field("_mortarLulaAnimator", &Mortar::_mortarLulaAnimator)
      .required()
      .field("_tutorialTarget", &Mortar::_tutorialTarget)
      .required()
      .field("_red", &Mortar::_red)
      .field("_green", &Mortar::_green)
      .field("_playerHumanoid", &Mortar::_playerHumanoid)
      .required();
}

void Mortar::inject(engine::Container& container) {
  _playerJoyustick = container.resolve<PlayerJoystick>();
  _cameraManager = container.resolve<CameraManager>();
  _uIManager = container.resolve<UIManager>();
  _levelManager = container.resolve<LevelManager>();
  _gameManager = container.resolve<GameManager>();
  _navigationManager = container.resolve<NavigationManager>();
}

void Mortar::Start() {
  // Cached so that Update need not read the prefs each frame; Shoot refreshes it.
  _tutorialPlay = engine::Prefs::getInt(PrefsKeys::FirstStartHelper, PrefsKeys::FirstStartHelperDefault);
  // A level interrupted by closing the game keeps its used-shell count.
  LoadData();
  GameManager::onGameWin.subscribe(this, &Mortar::ResetData);
  GameManager::onGameLoss.subscribe(this, &Mortar::ResetData);
  _navigationManager->mortarTarget().SetFollowObject(&transform());
  _playerHumanoid->onShootEvent.subscribe(this, &Mortar::Shoot);
}

void Mortar::Update() {
  if (!GameManager::canAiming) return;
  // Aiming comes first, so that the preview uses this frame's power and pivots.
  Aimnig();
  if (_tutorialPlay == 0) DrowTrajectory();
}

void Mortar::Aimnig() {
  const VorlaithData& d = *_mortarUpgrade->currentMortarData();
  const auto [h, v] = _playerJoyustick->GetPercentes();
  // The slider runs backwards: 0 percent gives the full force. With forces from 10 to 30, v = 25
  // gives -20 * 25 / 100 + 30 = 25.
  _shootPower = (d.minForce() - d.maxForce()) * v / 100.0f + d.maxForce();
  // Treats the heading limits as symmetric about zero: with -30 and 30, h = 75 gives 60 * 75 / 100
  // - 30 = 15 degrees.
  _horizontalAngle = (2.0f * d.maxHorizontal()) * h / 100.0f + d.minHorizontal();
  _horizontalTrans->setLocalEulerAngles(glm::vec3(0.0f, _horizontalAngle, 0.0f));
  // Until the vertical-aiming step is reached the barrel keeps its tilt; the power follows the slider.
  if (GameManager::canAimingVetical) {
    // Reversed like the power: with tilts from 40 to 80, v = 25 gives -40 * 25 / 100 + 80 = 70
    // degrees.
    _verticalAngle = (d.minVertical() - d.maxVertical()) * v / 100.0f + d.maxVertical();
    _VerticalTrans->setLocalEulerAngles(glm::vec3(-_verticalAngle, 0.0f, 0.0f));
  }
  // The two parts of each leg are turned to face one another, after the pivots, so that they
  // follow this frame's pose.
  _rightStandLeg->lookAt(*_rightUpLeg);
  _rightUpLeg->lookAt(*_rightStandLeg);
  _leftStandLeg->lookAt(*_leftUpLeg);
  _leftUpLeg->lookAt(*_leftStandLeg);
}

void Mortar::DrowTrajectory() {
  engine::GameObject& marker = _tutorialTarget->gameObject();
  marker.setActive(true);
  const VorlaithData& d = *_mortarUpgrade->currentMortarData();
  const glm::vec3 force = _bulletSpawnPoint->forward() * _shootPower * d.forceIncrement();
  // Mass 1 makes the launch velocity equal to the force. No line renderer is passed, since only
  // the marker shows the result.
  const auto [colliders, p] =
      MyExtansion::CalculatePhysicsHit(force, 1.0f, _bulletSpawnPoint->position(), d.damagebleLayerMask(),
                                       d.ignorLayerMask(), nullptr, d.damageRadius(), kMaxStepCount);
  // The heading step is judged by direction alone: a ray along the horizontal pivot must meet a
  // damageable layer within 1000 units, whatever the power. The event is raised again on each such
  // frame while it has subscribers.
  if (scene().system<engine::PhysicsWorld>().raycast(
          _horizontalTrans->position(), _horizontalTrans->forward(), 1000.0f, d.damagebleLayerMask()) &&
      AimingHorisontalTutorial::onTutorialDone.hasSubscribers())
    AimingHorisontalTutorial::onTutorialDone.raise();
  engine::Transform& place = marker.transform();
  if (!colliders.empty()) {
    // Keeps the height of its scene placement or of its last red placement.
    place.setPosition(glm::vec3(p.x, place.position().y, p.z));
    _tutorialTarget->setMaterial(_green);
    if (AimingVerticalTutorial::onTutorialDone.hasSubscribers())
      AimingVerticalTutorial::onTutorialDone.raise();
  } else {
    place.setPosition(p);
    _tutorialTarget->setMaterial(_red);
  }
}

void Mortar::Shoot() {
  auto shot = std::make_shared<Shot>(*this);
  // Ends the tutorial preview for good: Update stops calling DrowTrajectory, which is what
  // switches the marker on, so the marker is hidden here once.
  engine::Prefs::setInt(PrefsKeys::FirstStartHelper, 1);
  _tutorialPlay = engine::Prefs::getInt(PrefsKeys::FirstStartHelper, PrefsKeys::FirstStartHelperDefault);
  _tutorialTarget->gameObject().setActive(false);
  for (const auto& effect : _shootEffects) effect->Play();
  if (_shootSound) _shootSound->Play();
  _mortarLulaAnimator->play("MortarShoot");
  _uIManager->SwitchUI(_uIManager->shootingUI());
  // Counted and stored before the launch: a game closed during the flight keeps the shell as used.
  ++_usedbullet;
  engine::Prefs::setInt(PrefsKeys::usedBullet, _usedbullet);
  if (const Level* level = _levelManager->currentLevel())
    _uIManager->gameInfoUi().UpdateBulletInfo(level->countOfBullets(), _usedbullet);
  engine::Services::current().haptics().heavyImpact();

  // Must be read before ResetOldData below, so that a shell type from the shop supplies the
  // prefab, force and radius of this shot.
  const VorlaithData& d = *_mortarUpgrade->currentMortarData();
  Bullet& shell = *d.bullet().instantiate(scene());
  engine::GameObject& shellObject = shell.gameObject();
  shellObject.transform().setPosition(_bulletSpawnPoint->position());
  shellObject.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Remembered so that ResetData can remove the shells at the end of the level.
  _bullest.emplace_back(shellObject);
  const glm::vec3 force = _bulletSpawnPoint->forward() * _shootPower * d.forceIncrement();
  _navigationManager->bullettarget().SetFollowObject(&shellObject.transform());
  // Starts from the shell's position, so the shell must already stand at the spawn point.
  shot->hitsAndPosition = MyExtansion::CalculatePhysicsHit(force, 1.0f, shellObject.transform().position(),
                                                           d.damagebleLayerMask(), d.ignorLayerMask(),
                                                           nullptr, d.damageRadius(), kMaxStepCount);
  _explosionPoint->setPosition(shot->hitsAndPosition.position);
  _cameraManager->bulletFollowCamera()->SetFollowTarget(shellObject.transform());
  _cameraManager->SwitchCamera(_cameraManager->bulletFollowCamera());

  // Each handler holds a share of the shot, which keeps the prediction alive after this method
  // returns.
  shell.onBulletExplosionArea.subscribe(*this, [shot] { shot->ExplosionArea(); });
  // The prediction picks the branch: only a shot with colliders in reach subscribes Damage, and
  // the two cases launch with different last arguments, 4 and 1.
  if (!shot->hitsAndPosition.collider.empty()) {
    shell.Shoot(force, *_cameraManager, 4.0f);
    shell.onCollision.subscribe(*this, [shot] { shot->Damage(); });
  } else {
    if (engine::Prefs::getInt(PrefsKeys::FirstMiss, PrefsKeys::FirstMissDefault) == 0) {
      // The flag is stored even when nobody listens, so a first miss without subscribers uses up
      // the event.
      engine::Prefs::setInt(PrefsKeys::FirstMiss, 1);
      if (onFirstMiss.hasSubscribers()) onFirstMiss.raise();
    }
    shell.Shoot(force, *_cameraManager, 1.0f);
    // A miss shakes at the moment of firing, not at impact.
    _cameraManager->cameraShake().ShakeCamera(0.7f, 0.3f);
  }
  shell.onExplosionComplite.subscribe(*this, [shot] { shot->Complite(); });
  shell.onCollision.subscribe(*this, [shot] { shot->Gunner(); });
  // A shell type bought in the shop serves this one shot.
  _mortarUpgrade->ResetOldData();
}

// For the vertical slider this is the launch power, not the barrel's tilt.
float Mortar::GetRotateAngle(AimingType i_aimingType) const {
  switch (i_aimingType) {
    case AimingType::Vertical:
      return _shootPower;
    case AimingType::Horizontal:
      return _horizontalAngle;
  }
  return 0.0f;
}

void Mortar::LoadData() {
  _usedbullet = engine::Prefs::getInt(PrefsKeys::usedBullet, PrefsKeys::usedBulletDefault);
}

// Parenting to the point for a moment lets zeroed local values place the mortar exactly on it;
// detaching then keeps that world pose.
void Mortar::SetPosition(engine::Transform& i_point) {
  transform().setParent(&i_point, true);
  transform().setLocalPosition(glm::vec3(0.0f));
  transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  transform().setParent(nullptr, true);
}

void Mortar::ResetData() {
  // Must be saved before the count is cleared, because unusedBullets works from it. A second reset
  // without a shot in between would save 0.
  _usedBulletForMoney = _usedbullet;
  engine::Prefs::setInt(PrefsKeys::usedBullet, 0);
  _usedbullet = 0;
  if (Level* level = _levelManager->currentLevel())
    _uIManager->gameInfoUi().UpdateBulletInfo(level->countOfBullets(), 0);
  // The list keeps its entries; shells removed at an earlier reset are skipped.
  for (const auto& shell : _bullest)
    if (shell) scene().destroy(*shell);
}

// The full width between the heading limits: -30 and 30 give 60.
float Mortar::getHorizontalRotationRange() const {
  const VorlaithData& d = *_mortarUpgrade->currentMortarData();
  return std::abs(d.minHorizontal() - d.maxHorizontal());
}

// With 5 shells in the level and 3 used, this gives 2. It is meaningful after ResetData has saved
// the used count; without a current level the shells count as 0 and the result is not positive.
int Mortar::unusedBullets() const {
  const Level* level = _levelManager->currentLevel();
  return (level ? level->countOfBullets() : 0) - _usedBulletForMoney;
}

}  // namespace game
