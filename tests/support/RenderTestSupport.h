#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

// A hidden window to draw pictures in, or null (with why) where the machine has no display.
inline std::unique_ptr<engine::Window> hiddenWindow(int width, int height, std::string& why) {
  engine::WindowOptions options;
  options.width = width;
  options.height = height;
  options.visible = false;
  return engine::Window::open(options, &why);
}

// A unit box at `position`, in a material of its own with that colour.
inline engine::MeshRenderer& colouredBox(engine::Scene& scene, const char* name, glm::vec3 position,
                                         engine::Color color) {
  auto& object = scene.createObject(name);
  object.transform().setLocalPosition(position);
  auto& renderer = object.addComponent<engine::MeshRenderer>();
  renderer.setMesh(engine::PrimitiveType::Box);
  renderer.setMaterial(std::make_shared<engine::Material>(name, color));
  return renderer;
}
