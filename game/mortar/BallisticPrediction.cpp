/*
 * Steps a shell along its arc at the physics time step and looks for the first chord between arc
 * points that meets the world. Both evaluations report the start of that chord as the landing
 * place, with the damageable colliders within the radius around it. When nothing is met, the place
 * is the last arc point and the collider list stays empty. If a line is given, it receives the
 * launch point and each arc point passed on the way.
 */
#include "game/mortar/BallisticPrediction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"

namespace game {
namespace {

// Chords ray-tested together by Swept.
constexpr int kChordsPerRun = 64;

// The arc point at time t after launch, in this order of operations (both evaluations must agree to the bit).
glm::vec3 ArcPoint(const glm::vec3& velocity, const glm::vec3& start, const glm::vec3& gravity, float t) {
  return velocity * t + (start + gravity * (t * (t * 0.5f)));
}

void StartLine(engine::LineRenderer* ln, const glm::vec3& start) {
  if (!ln) return;
  ln->setPositionCount(1);
  ln->setPosition(0, start);
}

// Indices must come in ascending order without gaps: the count becomes index + 1, so a smaller
// index would cut the line short.
void AddLinePoint(engine::LineRenderer* ln, int index, const glm::vec3& p) {
  if (!ln) return;
  ln->setPositionCount(index + 1);
  ln->setPosition(index, p);
}

}  // namespace

PhysicsHit BallisticPrediction::ChordByChord(const glm::vec3& force, float mass,
                                             const glm::vec3& startPosition, engine::LayerMask damagebleMask,
                                             engine::LayerMask ignorMask, engine::LineRenderer* ln,
                                             float radius, int maxStepCount) {
  PhysicsHit result;
  StartLine(ln, startPosition);
  glm::vec3 p = startPosition;
  if (maxStepCount < 2) {
    result.position = startPosition;
    return result;
  }
  const glm::vec3 v = force / mass;
  const engine::PhysicsWorld& world = engine::PhysicsWorld::current();
  // Rays stop at every layer that is not ignored, while damage looks only at damagebleMask, so a
  // landing on bare ground gives a position but no colliders.
  const engine::LayerMask rayMask(~ignorMask.bits);
  for (int i = 1; i != maxStepCount; ++i) {
    const float t = world.fixedTimeStep() * static_cast<float>(i);
    const glm::vec3 q = ArcPoint(v, startPosition, world.gravity(), t);
    const glm::vec3 d = q - p;
    if (world.raycast(p, d, glm::length(d), rayMask)) {
      result.collider = world.overlapSphere(p, radius, damagebleMask);
      result.position = p;
      return result;
    }
    AddLinePoint(ln, i, q);
    p = q;
  }
  result.position = p;
  return result;
}

PhysicsHit BallisticPrediction::Swept(const glm::vec3& force, float mass, const glm::vec3& startPosition,
                                      engine::LayerMask damagebleMask, engine::LayerMask ignorMask,
                                      engine::LineRenderer* ln, float radius, int maxStepCount) {
  PhysicsHit result;
  StartLine(ln, startPosition);
  if (maxStepCount < 2) {
    result.position = startPosition;
    return result;
  }
  const glm::vec3 v = force / mass;
  const engine::PhysicsWorld& world = engine::PhysicsWorld::current();
  const engine::LayerMask rayMask(~ignorMask.bits);
  const float h = world.fixedTimeStep();
  const glm::vec3 g = world.gravity();
  const auto bounds = world.bounds();

  // Once the arc falls and is below the lowest thing in the world, no later chord can touch anything. The
  // margin covers the rounding of arc points far from the origin.
  const bool canFallAway = g.x == 0.0f && g.z == 0.0f && g.y < 0.0f;
  const float tEnd = h * static_cast<float>(maxStepCount - 1);
  // Bounds the size of the terms that make up an arc height up to the last step; the rounding
  // margin grows with it.
  const float scale = std::abs(startPosition.y) + std::abs(v.y) * tEnd + 0.5f * std::abs(g.y) * tEnd * tEnd;
  const float floor = bounds ? bounds->min.y - (1e-3f + 1e-5f * scale) : 0.0f;

  std::array<glm::vec3, kChordsPerRun + 1> points;
  glm::vec3 p = startPosition;
  int next = 1;  // index of the next arc point
  while (next < maxStepCount && bounds) {
    // A maxStepCount of 5000 means 4999 chords: 78 runs of 64 and a last run of 7.
    const int count = std::min(kChordsPerRun, maxStepCount - next);
    // Starting from the last point of the previous run keeps the chord that joins the two runs.
    points[0] = p;
    for (int k = 1; k <= count; ++k)
      points[k] = ArcPoint(v, startPosition, g, h * static_cast<float>(next + k - 1));
    const int hit = world.raycastPath(std::span<const glm::vec3>(points.data(), count + 1), rayMask);
    const int reached = hit >= 0 ? hit : count;
    for (int k = 1; k <= reached; ++k) AddLinePoint(ln, next + k - 1, points[k]);
    if (hit >= 0) {
      // Chord number hit runs from points[hit] to points[hit + 1], so this is the same chord start
      // that ChordByChord holds in p.
      result.collider = world.overlapSphere(points[hit], radius, damagebleMask);
      result.position = points[hit];
      return result;
    }
    p = points[count];
    next += count;
    const float t = h * static_cast<float>(next - 1);
    // Being below the floor is not enough: a shell launched from down there may still climb into
    // the world.
    if (canFallAway && v.y + g.y * t < 0.0f && p.y < floor) break;
  }
  // Steps are left over after the early exit or when the world has no bounds; the line and the end
  // point are then filled in without ray tests.
  if (next < maxStepCount) {
    if (ln)
      for (int i = next; i < maxStepCount; ++i)
        AddLinePoint(ln, i, ArcPoint(v, startPosition, g, h * static_cast<float>(i)));
    p = ArcPoint(v, startPosition, g, h * static_cast<float>(maxStepCount - 1));
  }
  result.position = p;
  return result;
}

}  // namespace game
