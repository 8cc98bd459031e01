/*
 * Answers ray, path and sphere queries on a Bullet world, letting the broadphase tree discard most
 * objects before exact shapes are tested. A single ray and a path segment both become a RaySetup
 * and end in testObject, which leaves the closest collider in a PartHits. A path is halved again
 * and again, each half keeping just the candidates its box may reach, until few enough segments
 * remain to test one by one. Those candidate lists live in scratch_, which const methods change,
 * so two raycastPath calls on one WorldQueries must not overlap.
 */
#include "engine/physics/bullet/WorldQueries.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/Entries.h"

namespace engine::bullet {
namespace {

// Rays longer than this are cut to the far side of the world, so that unlimited rays stay finite.
constexpr float kLongRay = 1000.0f;
// Leaf lists at or below this many segments are ray-tested one segment at a time.
constexpr std::size_t kLeafSegments = 4;

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The cast checks nothing: an object these queries meet must carry an Actor in its user pointer.
const Actor& actorOf(const btCollisionObject& o) {
  return *static_cast<const Actor*>(o.getUserPointer());
}

// Keeps the closest hit and which collider it was on.
struct PartHits : btCollisionWorld::RayResultCallback {
  const ColliderEntry* current = nullptr;
  // May point at a local of testObject, so it is valid only while rayTestSingle runs.
  const btTransform* currentPose = nullptr;
  const ColliderEntry* best = nullptr;
  btVector3 normal{0, 0, 0};

  // Bullet reports a hit only when it is nearer than m_closestHitFraction, so taking it over
  // without a comparison keeps the closest. Lowering the fraction also shortens the ray for the
  // parts tested afterwards.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = current;
    // A local normal is turned by the pose the part was tested at, which differs from the object's
    // own transform when a body has several parts.
    normal = normalInWorldSpace ? r.m_hitNormalLocal : currentPose->getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Bullet's result names only the collision object, which several parts may share, so the part and
// its pose are noted here before the call for addSingleResult to pick up.
void testPart(const RaySetup& ray, const btCollisionObject& object, const ColliderEntry& part,
              const btTransform& where, PartHits& hits) {
  hits.current = &part;
  hits.currentPose = &where;
  btCollisionWorld::rayTestSingle(ray.fromPose, ray.toPose, const_cast<btCollisionObject*>(&object),
                                  part.shape->shape.get(), where, hits);
}

// Ray-tests the parts of one world object that the filter lets through. Shared by every ray query, so that
// the walk over the broadphase and the candidate lists of raycastPath decide alike.
void testObject(const RaySetup& ray, const btCollisionObject& object, const QueryFilter& filter,
                PartHits& hits) {
  const Actor& actor = actorOf(object);
  if (actor.collider) {
    if (filter.accepts(*actor.collider))
      testPart(ray, object, *actor.collider, object.getWorldTransform(), hits);
    return;
  }
  const auto& parts = actor.body->parts;
  // A lone part sits at the object's transform itself; partLocal counts only when a body has
  // several parts.
  if (parts.size() == 1) {
    if (filter.accepts(*parts.front()))
      testPart(ray, object, *parts.front(), object.getWorldTransform(), hits);
    return;
  }
  for (const ColliderEntry* p : parts) {
    if (!filter.accepts(*p)) continue;
    const btTransform where = object.getWorldTransform() * p->partLocal;
    testPart(ray, object, *p, where, hits);
  }
}

struct BroadphaseRay : btBroadphaseRayCallback {
  BroadphaseRay(const RaySetup& r, const QueryFilter& f, PartHits& h) : ray(r), filter(f), hits(h) {
    m_rayDirectionInverse = r.inverseDirection;
    for (int i = 0; i < 3; ++i) m_signs[i] = r.signs[i];
    m_lambda_max = r.lambdaMax;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at fraction zero, so the remaining proxies are not tested.
    if (hits.m_closestHitFraction == btScalar(0)) return false;
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (filter.acceptsObject(object)) testObject(ray, object, filter, hits);
    return true;
  }
  const RaySetup& ray;
  const QueryFilter& filter;
  PartHits& hits;
};

// Keeps proxies rather than objects because overlaps and segmentHits read the leaf volume. The
// downcast holds because a btDbvtBroadphase makes its proxies as btDbvtProxy.
struct CollectProxies : btBroadphaseAabbCallback {
  CollectProxies(std::vector<const btDbvtProxy*>& o, const QueryFilter& f) : out(o), filter(f) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (filter.acceptsObject(object)) out.push_back(static_cast<const btDbvtProxy*>(proxy));
    return true;
  }
  std::vector<const btDbvtProxy*>& out;
  const QueryFilter& filter;
};

struct Box {
  glm::vec3 lo{0.0f}, hi{0.0f};
  bool empty = true;
};

// The points' box, grown by more than any rounding of a ray walk along them.
Box boxAround(std::span<const glm::vec3> points) {
  Box b;
  for (const glm::vec3& p : points) {
    // setupRay refuses both segments that touch such a point, so the box need not cover them.
    if (!finite(p)) continue;
    if (b.empty) {
      b.lo = b.hi = p;
      b.empty = false;
    } else {
      b.lo = glm::min(b.lo, p);
      b.hi = glm::max(b.hi, p);
    }
  }
  if (!b.empty) {
    const float extent = std::max({std::abs(b.lo.x), std::abs(b.lo.y), std::abs(b.lo.z), std::abs(b.hi.x),
                                   std::abs(b.hi.y), std::abs(b.hi.z)});
    // Float spacing widens away from the origin, so the margin follows the largest coordinate:
    // about 0.001 near zero, 0.011 at 1000.
    const glm::vec3 grow(1e-3f + extent * 1e-5f);
    b.lo -= grow;
    b.hi += grow;
  }
  return b;
}

bool overlaps(const btDbvtProxy& proxy, const Box& box) {
  const btVector3& lo = proxy.leaf->volume.Mins();
  const btVector3& hi = proxy.leaf->volume.Maxs();
  return lo.x() <= box.hi.x && hi.x() >= box.lo.x && lo.y() <= box.hi.y && hi.y() >= box.lo.y &&
         lo.z() <= box.hi.z && hi.z() >= box.lo.z;
}

// Whether anything inside the box could reach the object: a terrain is out of reach of a box that floats
// clear above the samples under it, where a ray test of each segment would only say the same slower.
bool mayReach(const btDbvtProxy& proxy, const Box& box) {
  if (!overlaps(proxy, box)) return false;
  const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
  const ColliderEntry* c = actorOf(object).collider;
  // Only a collider of its own with a sample grid can be ruled out further; for bodies and other
  // shapes the box overlap decides.
  if (!c || c->shape->grid.empty()) return true;
  // The box in the field's frame, as the box around its corners there.
  const btTransform toLocal = object.getWorldTransform().inverse();
  const btVector3 center = toLocal * toBt((box.lo + box.hi) * 0.5f);
  const btVector3 half = toBt((box.hi - box.lo) * 0.5f);
  // With absolute values in the rotation, each row dotted with the half sizes gives the farthest
  // corner along that local axis. Half sizes of 1 turned 45 degrees about y reach 1.41 along x and
  // z, and stay 1 along y.
  const btMatrix3x3 turn = toLocal.getBasis().absolute();
  const btVector3 reach(turn[0].dot(half), turn[1].dot(half), turn[2].dot(half));
  return !c->shape->grid.clearAbove(center - reach, center + reach);
}

struct SphereContacts : btCollisionWorld::ContactResultCallback {
  SphereContacts(const btCollisionObject& p, const QueryFilter& f, std::vector<Ref<Collider>>& o)
      : probe(p), filter(f), out(o) {}

  // Replaces Bullet's own group and mask test with the query's filter.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != &probe && filter.acceptsObject(*object);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // A positive distance is a gap between the shapes; exactly zero counts as touching.
    if (cp.getDistance() > btScalar(0)) return 0;
    // The probe can be on either side of the pair, and the index has to come from the other side.
    const bool probeFirst = w0->getCollisionObject() == &probe;
    const btCollisionObject& other = *(probeFirst ? w1 : w0)->getCollisionObject();
    const int index = probeFirst ? index1 : index0;
    const Actor& actor = actorOf(other);
    const ColliderEntry* e = actor.collider;
    if (!e) {
      const auto& parts = actor.body->parts;
      if (parts.empty()) return 0;
      // Looks the part up by the index Bullet reports, so the order of parts must match the child
      // shapes. An index out of range, such as -1, falls back to the first part.
      e = parts.size() == 1 || index < 0 || index >= static_cast<int>(parts.size())
              ? parts.front()
              : parts[static_cast<std::size_t>(index)];
    }
    // acceptsObject lets a body through for any one of its parts, so the touched part is checked
    // by itself.
    if (!filter.accepts(*e)) return 0;
    // One collider can give several contact points but is listed once.
    if (std::find(seen.begin(), seen.end(), e) != seen.end()) return 0;
    seen.push_back(e);
    out.emplace_back(e->owner);
    return 0;
  }

  const btCollisionObject& probe;
  const QueryFilter& filter;
  std::vector<Ref<Collider>>& out;
  std::vector<const ColliderEntry*> seen;
};

}  // namespace

bool QueryFilter::accepts(const ColliderEntry& collider) const {
  if (triggers == QueryTriggers::Ignore && collider.trigger) return false;
  return mask.contains(collider.owner->gameObject().layer());
}

// One accepted part is enough, so callers still have to filter part by part. A body without parts
// is refused.
bool QueryFilter::acceptsObject(const btCollisionObject& object) const {
  const Actor& actor = actorOf(object);
  if (actor.collider) return accepts(*actor.collider);
  for (const ColliderEntry* p : actor.body->parts)
    if (accepts(*p)) return true;
  return false;
}

// Joins the volumes of the two tree roots, so the cost does not grow with the number of objects.
// Empty trees give no bounds.
std::optional<Bounds> WorldQueries::bounds() const {
  const btDbvt& dynamic = broadphase_.m_sets[0];
  const btDbvt& fixed = broadphase_.m_sets[1];
  if (!dynamic.m_root && !fixed.m_root) return std::nullopt;
  Bounds b;
  bool first = true;
  for (const btDbvt* set : {&dynamic, &fixed}) {
    if (!set->m_root) continue;
    const glm::vec3 lo = toGlm(set->m_root->volume.Mins()), hi = toGlm(set->m_root->volume.Maxs());
    // The first tree replaces the default Bounds, which would otherwise be merged in as if it held
    // something.
    b.min = first ? lo : glm::min(b.min, lo);
    b.max = first ? hi : glm::max(b.max, hi);
    first = false;
  }
  return b;
}

std::optional<RaySetup> WorldQueries::setupRay(const glm::vec3& origin, const glm::vec3& direction,
                                               float maxDistance) const {
  // The negated comparison also refuses a NaN distance.
  if (!finite(origin) || !(maxDistance > 0.0f)) return std::nullopt;
  const float len = glm::length(direction);
  if (!(len > 0.0f) || !std::isfinite(len)) return std::nullopt;
  const glm::vec3 dir = direction / len;
  float distance = maxDistance;
  if (!(distance <= kLongRay)) {
    const auto world = bounds();
    if (!world) return std::nullopt;
    // Distance to the world's centre plus half its diagonal reaches past the far side, with 1 to
    // spare. From 200 away, a world of size 60 by 80 by 0 gives 200 + 50 + 1 = 251.
    const float far = glm::length(origin - world->center()) + 0.5f * glm::length(world->size()) + 1.0f;
    distance = std::min(distance, far);
  }
  const glm::vec3 end = origin + dir * distance;
  if (!finite(end)) return std::nullopt;

  // The same set-up Bullet's own world ray test makes.
  RaySetup r;
  r.from = toBt(origin);
  r.to = toBt(end);
  r.length = distance;
  r.fromPose.setIdentity();
  r.fromPose.setOrigin(r.from);
  r.toPose.setIdentity();
  r.toPose.setOrigin(r.to);
  btVector3 rayDir = r.to - r.from;
  // A short ray far out can round to nothing, and normalizing it would divide by zero: at x = 1e8
  // floats are 8 apart, so a step of 1 ends where it began.
  if (rayDir.length2() == btScalar(0)) return std::nullopt;
  rayDir.normalize();
  for (int i = 0; i < 3; ++i) {
    // An axis the ray does not move along gets a huge finite inverse instead of a division by
    // zero.
    r.inverseDirection[i] = rayDir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / rayDir[i];
    r.signs[i] = r.inverseDirection[i] < btScalar(0);
  }
  // The direction has unit length, so box distances are in world units and the limit is the ray's
  // length, not 1.
  r.lambdaMax = rayDir.dot(r.to - r.from);
  return r;
}

std::optional<RaycastHit> WorldQueries::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, const QueryFilter& filter) const {
  const auto ray = setupRay(origin, direction, maxDistance);
  if (!ray) return std::nullopt;
  PartHits hits;
  BroadphaseRay walk(*ray, filter, hits);
  broadphase_.rayTest(ray->from, ray->to, walk);
  if (!hits.best) return std::nullopt;
  RaycastHit hit;
  hit.collider = Ref<Collider>(hits.best->owner);
  // The fraction runs along the ray as set up, after any cut, so it pairs with ray->length: 0.25
  // of a ray 40 long is 10.
  const float f = hits.m_closestHitFraction;
  hit.point = toGlm(ray->from.lerp(ray->to, f));
  hit.normal = hits.normal.length2() > 0 ? toGlm(hits.normal.normalized()) : glm::vec3(0.0f);
  hit.distance = f * ray->length;
  return hit;
}

bool WorldQueries::segmentHits(const glm::vec3& a, const glm::vec3& b,
                               const std::vector<const btDbvtProxy*>& candidates,
                               const QueryFilter& filter) const {
  const glm::vec3 d = b - a;
  // The length of d as the distance makes the ray end at b. A segment of no length gets no ray and
  // counts as a miss.
  const auto ray = setupRay(a, d, glm::length(d));
  if (!ray) return false;
  for (const btDbvtProxy* proxy : candidates) {
    // The broadphase walk's own test against the leaf, so a candidate is tried exactly when the walk would.
    const btVector3 leaf[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
    btScalar tmin = 1;
    if (!btRayAabb2(ray->from, ray->inverseDirection, ray->signs, leaf, tmin, 0, ray->lambdaMax)) continue;
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Any hit will do, so each candidate starts fresh and the first one struck ends the search.
    PartHits hits;
    testObject(*ray, object, filter, hits);
    if (hits.best) return true;
  }
  return false;
}

int WorldQueries::firstHit(std::span<const glm::vec3> points, std::size_t first, std::size_t last,
                           const std::vector<const btDbvtProxy*>& candidates, std::size_t level,
                           const QueryFilter& filter) const {
  // Segments first..last-1; their points are first..last.
  const Box box = boxAround(points.subspan(first, last - first + 1));
  if (box.empty) return -1;
  // Each level fills its own list because the caller's list is being read meanwhile, and near must
  // survive the first half's recursion to serve the second.
  if (scratch_.size() <= level) scratch_.resize(level + 1);
  std::vector<const btDbvtProxy*>& near = scratch_[level];
  near.clear();
  for (const btDbvtProxy* p : candidates)
    if (mayReach(*p, box)) near.push_back(p);
  if (near.empty()) return -1;
  if (last - first <= kLeafSegments) {
    for (std::size_t i = first; i < last; ++i)
      if (segmentHits(points[i], points[i + 1], near, filter)) return static_cast<int>(i);
    return -1;
  }
  // The earlier half goes first and the later one runs only if it misses, so the lowest segment
  // index wins. Ten segments split into 0..4 and 5..9, then 0..4 into 0..1 and 2..4.
  const std::size_t mid = first + (last - first) / 2;
  const int hit = firstHit(points, first, mid, near, level + 1, filter);
  return hit >= 0 ? hit : firstHit(points, mid, last, near, level + 1, filter);
}

// Returns the index i of the first segment hit, the one from points[i] to points[i + 1], or -1.
// The broadphase is asked once for the whole path instead of once per segment.
int WorldQueries::raycastPath(std::span<const glm::vec3> points, const QueryFilter& filter) const {
  if (points.size() < 2) return -1;
  const Box box = boxAround(points);
  if (box.empty) return -1;
  if (scratch_.empty()) scratch_.resize(1);
  std::vector<const btDbvtProxy*> all;
  // Borrows the level 0 list with its capacity and hands it back below; firstHit starts at level 1
  // and leaves it alone.
  all.swap(scratch_[0]);
  all.clear();
  CollectProxies collect(all, filter);
  broadphase_.aabbTest(toBt(box.lo), toBt(box.hi), collect);
  const int hit = all.empty() ? -1 : firstHit(points, 0, points.size() - 1, all, 1, filter);
  all.swap(scratch_[0]);
  return hit;
}

std::vector<Ref<Collider>> WorldQueries::overlapSphere(const glm::vec3& center, float radius,
                                                       const QueryFilter& filter) const {
  std::vector<Ref<Collider>> out;
  // A radius of zero is allowed; negative, NaN and infinite ones find nothing.
  if (!(radius >= 0.0f) || !finite(center) || !std::isfinite(radius)) return out;
  btSphereShape sphere(radius);
  // The probe is never added to the world, so it and its shape only need to outlive contactTest.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  SphereContacts contacts(probe, filter, out);
  world_.contactTest(&probe, contacts);
  return out;
}

}  // namespace engine::bullet
