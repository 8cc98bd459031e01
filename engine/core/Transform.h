#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Placement in the hierarchy. Axes: +X right, +Y up, +Z forward. Euler angles are degrees, applied Z, then X,
// then Y (so yaw is Y, pitch is X, positive pitch tips the forward axis down).
class Transform : public Component {
 public:
  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    moved();
  }
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    moved();
  }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    moved();
  }
  glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = quatFromEuler(degrees);
    moved();
  }

  glm::vec3 position() const;
  void setPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void setRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void lookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0)) {
    lookAt(target.position(), worldUp);
  }
  void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
  }
  glm::vec3 inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
  }
  glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

  // A number that changes whenever the world placement may have changed since the last call: a local value
  // here, a parent, or anything above. Asking brings the placement up to date, which is what lets the next
  // change show (marking stops at placements nobody has asked for since they went out of date).
  std::uint64_t changeStamp() const {
    world();
    return stamp_;
  }

  Transform* parent() const { return parent_; }
  // Keeps the world placement when worldPositionStays, else keeps the local values.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by relative path, "Barrel/Muzzle". A part "Name[k]" is the k-th child of that name (1-based,
  // in sibling order; "Name" alone is the first), unless a child is literally called so.
  Transform* find(std::string_view path) const;
  // Among a list of siblings: the one a path part names, or null.
  static Transform* findPart(const std::vector<Transform*>& siblings, std::string_view part);
  // This object's path part: its name, with "[k]" when k-1 earlier siblings share the name.
  std::string pathPart() const;

  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling() { setSiblingIndex(1 << 30); }

  static glm::quat quatFromEuler(const glm::vec3& degrees);
  // Angles in [0, 360).
  static glm::vec3 eulerFromQuat(const glm::quat& q);
  // Rotation whose forward is `forward` and whose up leans to `up`.
  static glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

 private:
  friend class Scene;
  friend class GameObject;

  std::vector<Transform*>& siblings();

  // The world placement, kept until this transform or one above it changes: physics, the UI and markers
  // ask for the same ones many times a frame. Worked out exactly as the walk up the parents would.
  struct World {
    glm::mat4 matrix;
    glm::quat rotation;
    glm::vec3 scale;
  };
  const World& world() const {
    if (stale_) refreshWorld();
    verifyWorld();
    return world_;
  }
  void refreshWorld() const;
#ifdef VORLAITH_VERIFY_CACHES
  void verifyWorld() const;
#else
  void verifyWorld() const {}
#endif
  // A local value or the parent changed: this placement and all below it are worked out again when asked.
  // A stale transform's whole subtree is stale, so marking stops there.
  void moved() {
    if (!stale_) markStale();
  }
  void markStale();

  // First, so that a look at whether anything moved reads one line of memory.
  mutable bool stale_ = true;
  std::uint64_t stamp_ = 1;  // bumped each time the placement goes out of date
  mutable World world_{glm::mat4(1.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f)};
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
