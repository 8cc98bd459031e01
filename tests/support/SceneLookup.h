#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Objects and components of a test's scene by path; a missing one fails the test that asked.
inline engine::GameObject& ObjectAt(const engine::Scene& scene, const std::string& path) {
  engine::GameObject* object = scene.find(path);
  if (!object) ADD_FAILURE() << "no object " << path;
  return *object;
}

template <class T>
T& ComponentAt(const engine::Scene& scene, const std::string& path) {
  T* component = ObjectAt(scene, path).getComponent<T>();
  if (!component) ADD_FAILURE() << "no such component on " << path;
  return *component;
}
