/*
 * Predicts a shot for given slider values by turning the real mortar's pivots, reading the muzzle
 * and turning them back. The constructor looks up the mortar, pivots and level and leaves a text
 * in `error_` when one is missing; predict() and outcome() use them unchecked, so they need a
 * predictor without an error.
 */
#include "app/ShotPredictor.h"

#include "app/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "game/flow/MyExtansion.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/mortar/Mortar.h"
#include "game/mortar/MortarUpgrade.h"
#include "game/mortar/VorlaithData.h"

namespace app {

ShotPredictor::ShotPredictor(engine::Scene& scene) {
  mortar_ = scene.findFirst<game::Mortar>(true);
  auto* levels = scene.findFirst<game::LevelManager>(true);
  // Looked up once, so a predictor stays tied to the level current at its construction.
  level_ = levels ? levels->currentLevel() : nullptr;
  if (!mortar_) {
    error_ = "the scene has no mortar";
    return;
  }
  horizontal_ = Fields::get<engine::Transform>(*mortar_, "_horizontalTrans");
  vertical_ = Fields::get<engine::Transform>(*mortar_, "_VerticalTrans");
  spawn_ = Fields::get<engine::Transform>(*mortar_, "_bulletSpawnPoint");
  if (!horizontal_ || !vertical_ || !spawn_)
    error_ = "the mortar has no pivots or muzzle";
  else if (!mortar_->mortarUpgrade().currentMortarData())
    error_ = "the mortar has no data for its upgrade level";
  else if (!level_)
    error_ = "no level is being played";
}

game::PhysicsHit ShotPredictor::predict(float h, float v) const {
  const game::VorlaithData& d = *mortar_->mortarUpgrade().currentMortarData();
  // The aiming step's formulas, in its order of operations.
  const float power = (d.minForce() - d.maxForce()) * v / 100.0f + d.maxForce();
  // The span is twice the maximum: from -40 to 40, h = 75 gives 80 * 75 / 100 - 40 = 20 degrees.
  const float horizontalAngle = (2.0f * d.maxHorizontal()) * h / 100.0f + d.minHorizontal();
  const glm::quat horizontalWas = horizontal_->localRotation();
  const glm::quat verticalWas = vertical_->localRotation();
  horizontal_->setLocalEulerAngles(glm::vec3(0.0f, horizontalAngle, 0.0f));
  // The barrel follows the slider only once vertical aiming is unlocked.
  if (game::GameManager::canAimingVetical) {
    const float verticalAngle = (d.minVertical() - d.maxVertical()) * v / 100.0f + d.maxVertical();
    vertical_->setLocalEulerAngles(glm::vec3(-verticalAngle, 0.0f, 0.0f));
  }
  // Force and start must be read while the pivots are turned; after the restore they would
  // describe the current aim.
  const glm::vec3 force = spawn_->forward() * power * d.forceIncrement();
  const glm::vec3 start = spawn_->position();
  // Puts the player's aim back before the hit is calculated, so a prediction leaves the mortar as
  // it was.
  horizontal_->setLocalRotation(horizontalWas);
  vertical_->setLocalRotation(verticalWas);
  return game::MyExtansion::CalculatePhysicsHit(force, 1.0f, start, d.damagebleLayerMask(),
                                                d.ignorLayerMask(), nullptr, d.damageRadius(), kMaxStepCount);
}

ShotOutcome ShotPredictor::outcome(float h, float v) const {
  return ShotOutcome::of(predict(h, v), *level_);
}

}  // namespace app
