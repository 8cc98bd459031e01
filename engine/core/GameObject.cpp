#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, int instanceId)
    : scene_(&scene), name_(std::move(name)), instanceId_(instanceId) {
  transform_ = &addComponent<Transform>();
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  scene_->objectActivationChanged(*this, was);
}

std::string GameObject::path() const {
  std::string out = name_;
  for (const Transform* t = transform_->parent(); t; t = t->parent()) out = t->gameObject().name_ + "/" + out;
  return out;
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  scene_->componentAttached(c);
  return c;
}

}  // namespace engine
