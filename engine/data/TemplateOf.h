#pragma once

#include "engine/core/Scene.h"
#include "engine/data/TemplateRef.h"

namespace engine {

// A template whose root carries a T (checked when the data is read): a shell, a marker, a list entry.
template <class T>
class TemplateOf : public TemplateRef {
 public:
  using TemplateRef::TemplateRef;

  // The copy's T; null when no template is set.
  T* instantiate(Scene& scene, Transform* parent = nullptr) const {
    if (!*this) return nullptr;
    return scene.instantiate(**this, parent).template getComponent<T>();
  }
};

}  // namespace engine
