/*
 * Picks a scene's main camera and converts between world space and screen pixels.
 * worldToScreenPoint runs a point through viewMatrix and projectionMatrix; screenToWorldPoint and
 * screenPointToRay go the other way, starting from viewDirection. Both ways use the same clamped
 * field of view, the screen size and the object's transform as they are at the call, so nothing is
 * cached here.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"

namespace engine {

Camera* Camera::main(const Scene& scene) {
  Camera* first = nullptr;
  for (Camera* c : scene.found<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject().tag() == kMainCameraTag) return c;
    // Remembered only as a fallback: the loop goes on, since a tagged camera further along still
    // wins.
    if (!first) first = c;
  }
  return first;
}

Camera* Camera::main() {
  Runtime* runtime = Runtime::current();
  return runtime && runtime->scene() ? main(*runtime->scene()) : nullptr;
}

float Camera::aspect() const {
  return Screen::aspect();
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  const glm::mat3 r = glm::mat3_cast(t.rotation());
  // A rotation's transpose is its inverse, so no general matrix inverse is needed; the transform's
  // scale plays no part.
  const glm::mat3 toCamera = glm::transpose(r);
  glm::mat4 view(toCamera);
  view[3] = glm::vec4(-(toCamera * t.position()), 1.0f);
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * view;
}

glm::mat4 Camera::projectionMatrix() const {
  const float fov = glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f));
  const float nearPlane = std::max(nearClipPlane, 1e-5f);
  // Keeps far beyond near, as the projection divides by their difference.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspective(fov, aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
  // clip.w is the depth in front of the camera; at zero the point is in the camera's own plane.
  const float w = std::abs(clip.w) < 1e-7f ? (clip.w < 0.0f ? -1e-7f : 1e-7f) : clip.w;
  const glm::vec2 ndc(clip.x / w, clip.y / w);
  // With a width of 800, ndc.x = 0.5 gives 600. The unadjusted clip.w is returned as z, negative
  // for a point behind the camera.
  return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
          (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), clip.w};
}

glm::vec3 Camera::viewDirection(const glm::vec2& screen) const {
  const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
  const float nx = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
  const float ny = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
  return {nx * tanHalf * aspect(), ny * tanHalf, 1.0f};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
  const Transform& t = transform();
  // viewDirection has z = 1, so multiplying by screen.z gives depth along the forward axis, not
  // distance along the slanted ray.
  return t.position() + t.rotation() * (viewDirection(glm::vec2(screen)) * screen.z);
}

Ray Camera::screenPointToRay(const glm::vec3& screen) const {
  const Transform& t = transform();
  const glm::vec3 dir = viewDirection(glm::vec2(screen));
  const glm::quat r = t.rotation();
  return Ray(t.position() + r * (dir * std::max(nearClipPlane, 1e-5f)), r * dir);
}

}  // namespace engine
