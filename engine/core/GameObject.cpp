/*
 * Holds an object's components and its own active flag, and reports changes in either to the
 * scene. Every object gets its Transform in the constructor, and path() and the hierarchy checks
 * rely on it.
 */
#include "engine/core/GameObject.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, int instanceId)
    : scene_(&scene), name_(std::move(name)), instanceId_(instanceId) {
  // This runs before transform_ is set, so code reached while attaching must cope with a null
  // transform_.
  transform_ = &addComponent<Transform>();
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  // Keeps the layer within 0..31: -1 becomes 0 and 40 becomes 31.
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

bool GameObject::computeActiveInHierarchy() const {
  if (!activeSelf_) return false;
  // Asked while its own Transform is being attached: no parent yet.
  const Transform* parent = transform_ ? transform_->parent() : nullptr;
  return !parent || parent->gameObject().activeInHierarchy();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag flips, so the scene can compare old and new: under an inactive parent the
  // object is inactive both times.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  activationChanged();
  scene_->structureChanged();
  scene_->objectActivationChanged(*this, was);
}

std::string GameObject::path() const {
  std::string out = transform_->pathPart();
  for (const Transform* t = transform_->parent(); t; t = t->parent()) out = t->pathPart() + "/" + out;
  return out;
}

void cacheMismatch(const char* what, const std::type_info& type) {
  std::fprintf(stderr, "engine: cached %s for %s disagrees with a fresh one\n", what,
               shortTypeName(type).c_str());
  std::abort();
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner is set before the scene hears of the component, since transform() and scene() go
  // through it.
  c.object_ = this;
  components_.push_back(std::move(component));
  componentsChanged();
  scene_->structureChanged();
  scene_->componentAttached(c);
  return c;
}

}  // namespace engine
