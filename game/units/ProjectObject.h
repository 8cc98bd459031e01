#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"

namespace game {

// A placement aid for level design: snaps the object onto the ground below it.
class ProjectObject : public engine::Component {
 public:
  static void Register();

  // Stands the object m_Offset above the first surface of m_LayerMask within 100 units below it, upright
  // on that surface; changes nothing when there is none.
  void Project();

 private:
  engine::LayerMask m_LayerMask;
  float m_Offset = 0.0f;
};

}  // namespace game
