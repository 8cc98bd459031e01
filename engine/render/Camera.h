#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Ray.h"

namespace engine {

class Scene;

// A perspective camera looking along its object's +Z with +Y up. Screen points are in pixels of the whole
// screen (engine::Screen) with the origin at the lower-left corner; their z is the distance in front of
// the camera along its forward axis.
class Camera : public Component {
 public:
  static constexpr int kUiLayer = 5;
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The scene's main camera: the first active, enabled camera tagged "MainCamera", else the first active,
  // enabled camera; null when there is none.
  static Camera* main(const Scene& scene);
  // The main camera of the current runtime's scene.
  static Camera* main();

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.55f, 0.68f, 0.82f, 1.0f};
  // Layers this camera draws. The UI layer is left out: the canvas draws what lies on it.
  LayerMask cullingMask{~(1u << kUiLayer)};

  float aspect() const;
  // World to GL eye space; the engine's +Z forward is mirrored to GL's -Z so the picture is not flipped.
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  // The world point at screen (x, y) and z units in front of the camera.
  glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
  // From the near plane through the screen point (z is ignored).
  Ray screenPointToRay(const glm::vec3& screen) const;
  Ray screenPointToRay(const glm::vec2& screen) const { return screenPointToRay(glm::vec3(screen, 0.0f)); }

 private:
  // Camera-space direction (x right, y up, z = 1 forward) through a screen point.
  glm::vec3 viewDirection(const glm::vec2& screen) const;
};

}  // namespace engine
