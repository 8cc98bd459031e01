#include "game/units/ProjectObject.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/data/Registry.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

void ProjectObject::Register() {
  engine::registerComponent<ProjectObject>("ProjectObject")
      .field("m_LayerMask", &ProjectObject::m_LayerMask)
      .field("m_Offset", &ProjectObject::m_Offset)
      .op("Project", &ProjectObject::Project);
}

void ProjectObject::Project() {
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const auto hit = engine::PhysicsWorld::current().raycast(transform().position(), -up, 100.0f, m_LayerMask);
  if (!hit) return;
  transform().setPosition(hit->point + m_Offset * up);
  // The shortest turn from world up onto the normal: any earlier heading is lost.
  transform().setRotation(glm::quat(up, glm::normalize(hit->normal)));
}

}  // namespace game
