/*
 * Keeps each object's placement as local values and derives the world placement through the
 * parents. A changed local value or parent goes through moved(), which marks this transform and
 * those below it stale; the next world() call rebuilds the cached placement from the parent's.
 * World setters convert their input into the parent's space and store only local values. Roots
 * stand in the scene's list, others in their parent's children, and that order also decides what a
 * path part such as "Name[2]" means.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// fmod keeps the sign, so -30 becomes 330. A tiny negative can round to exactly 360 after the
// addition; the last test turns that into 0.
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

// The rightmost factor acts first. eulerFromQuat undoes exactly this order, so the two must change
// together.
glm::quat Transform::quatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::eulerFromQuat(const glm::quat& q) {
  // m = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // This element is -sin(pitch): a pitch of 30 gives -0.5, and asin(0.5) gives 30 back.
  const float m12 = m[2][1];
  float x, y, z;
  if (std::abs(m12) < 0.99999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: fold the roll into the yaw.
    x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // With roll taken as 0 the first column is (cos y, 0, -sin y), so yaw can still be read here
    // while the elements used above shrink to zero.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

// Builds an orthonormal basis around forward, so up only steers the roll. A forward shorter than
// 1e-7 has no direction and gives the identity.
glm::quat Transform::lookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-7f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 z = forward / len;
  glm::vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Forward is parallel to up: any right axis will do, pick one that is stable.
    x = glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  const glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

void Transform::refreshWorld() const {
  if (parent_) {
    // world() refreshes a stale parent first, so the recursion climbs only to the nearest ancestor
    // that is up to date.
    const World& p = parent_->world();
    world_ = {p.matrix * localMatrix(), p.rotation * localRotation_, p.scale * localScale_};
  } else {
    world_ = {localMatrix(), localRotation_, localScale_};
  }
  stale_ = false;
}

// Skipping stale children relies on refreshWorld bringing the ancestors up to date first: nothing
// fresh ever sits below something stale.
void Transform::markStale() {
  stale_ = true;
  ++stamp_;
  for (Transform* c : children_)
    if (!c->stale_) c->markStale();
}

#ifdef VORLAITH_VERIFY_CACHES
void Transform::verifyWorld() const {
  // The walk up the parents, as every placement was worked out before it was kept; bit for bit.
  glm::mat4 matrix = localMatrix();
  glm::quat rotation = localRotation_;
  glm::vec3 scale = localScale_;
  std::vector<const Transform*> chain;
  for (const Transform* t = parent_; t; t = t->parent_) chain.push_back(t);
  if (!chain.empty()) {
    glm::mat4 m = chain.back()->localMatrix();
    glm::quat q = chain.back()->localRotation_;
    glm::vec3 s = chain.back()->localScale_;
    // From the root down, grouped as in refreshWorld: float products grouped otherwise may round
    // differently, and the comparison is by bytes.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
      m = m * (*it)->localMatrix();
      q = q * (*it)->localRotation_;
      s = s * (*it)->localScale_;
    }
    matrix = m * matrix;
    rotation = q * rotation;
    scale = s * scale;
  }
  if (std::memcmp(&matrix, &world_.matrix, sizeof matrix) != 0 ||
      std::memcmp(&rotation, &world_.rotation, sizeof rotation) != 0 ||
      std::memcmp(&scale, &world_.scale, sizeof scale) != 0)
    cacheMismatch("world placement", typeid(*this));
}
#endif

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->world().matrix * glm::vec4(localPosition_, 1)) : localPosition_;
}

void Transform::setPosition(const glm::vec3& p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  moved();
}

glm::quat Transform::rotation() const {
  return parent_ ? world().rotation : localRotation_;
}

void Transform::setRotation(const glm::quat& q) {
  // World is parent * local, so local is inverse(parent) * world.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  moved();
}

glm::vec3 Transform::lossyScale() const {
  return parent_ ? world().scale : localScale_;
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-7f) return;
  setRotation(lookRotation(dir, worldUp));
}

glm::mat4 Transform::localMatrix() const {
  // Translate * rotate * scale, written out: the same values without a full 4x4 product per object.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  return {glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
          glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f)};
}

glm::mat4 Transform::localToWorldMatrix() const {
  return parent_ ? world().matrix : localMatrix();
}

std::vector<Transform*>& Transform::siblings() {
  return parent_ ? parent_->children_ : gameObject().scene().roots_;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // A parent inside our own subtree would make a loop.
  for (Transform* t = newParent; t; t = t->parent_)
    if (t == this) return;
  // Read before parent_ changes, since these are worked out through the current parent.
  const glm::vec3 pos = position();
  const glm::quat rot = rotation();
  const glm::vec3 scale = lossyScale();
  const bool wasActive = gameObject().activeInHierarchy();

  // siblings() follows parent_, so the old list must be taken before the switch; the call further
  // down then gives the new one.
  auto& from = siblings();
  from.erase(std::remove(from.begin(), from.end(), this), from.end());
  parent_ = newParent;
  moved();
  GameObject::activationChanged();
  siblings().push_back(this);
  gameObject().scene().structureChanged();

  if (worldPositionStays) {
    setPosition(pos);
    setRotation(rot);
    // Per axis, an old world scale of 6 under a parent of 2 gives 3. Where the parent's scale is 0
    // the world value is kept undivided.
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    localScale_ = glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                            ps.z != 0 ? scale.z / ps.z : scale.z);
    moved();
  }
  if (wasActive != gameObject().activeInHierarchy())
    gameObject().scene().objectActivationChanged(gameObject(), wasActive);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// The walk starts here, so a transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::child(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

// "Barrel/Muzzle" looks up Barrel here, then Muzzle below it. An empty path gives this transform
// itself.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const Transform* next = findPart(at->children_, path.substr(0, slash));
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::findPart(const std::vector<Transform*>& siblings, std::string_view part) {
  for (Transform* c : siblings)
    if (c->gameObject().name() == part) return c;
  // "Name[k]"
  if (part.size() < 4 || part.back() != ']') return nullptr;
  // "Gun[2]" gives open = 3, the name "Gun" and k = 2; an empty name or empty brackets match
  // nothing.
  const auto open = part.rfind('[');
  if (open == std::string_view::npos || open == 0 || open + 2 >= part.size()) return nullptr;
  int k = 0;
  for (char ch : part.substr(open + 1, part.size() - open - 2)) {
    // The bound is tested before each digit is added, so k never passes 1000009 and cannot
    // overflow.
    if (ch < '0' || ch > '9' || k > 100000) return nullptr;
    k = k * 10 + (ch - '0');
  }
  if (k < 1) return nullptr;
  const std::string_view name = part.substr(0, open);
  for (Transform* c : siblings)
    if (c->gameObject().name() == name && --k == 0) return c;
  return nullptr;
}

// The third sibling called "Gun" gives "Gun[3]". Reordering or renaming siblings can change the
// result.
std::string Transform::pathPart() const {
  const std::string& name = gameObject().name();
  int k = 1;
  for (const Transform* s : const_cast<Transform*>(this)->siblings()) {
    if (s == this) break;
    if (s->gameObject().name() == name) ++k;
  }
  return k == 1 ? name : name + "[" + std::to_string(k) + "]";
}

int Transform::siblingIndex() const {
  const auto& list = const_cast<Transform*>(this)->siblings();
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

// The index counts positions after this transform is taken out: in [A, B, C], moving A to 2 gives
// [B, C, A]. Larger values clamp to the end. Placement does not depend on order, so moved() is not
// needed.
void Transform::setSiblingIndex(int index) {
  auto& list = siblings();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  gameObject().scene().structureChanged();
}

}  // namespace engine
