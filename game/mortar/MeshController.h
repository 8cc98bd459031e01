#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// Switches the mortar's model between its two renderer sets by upgrade level.
class MeshController : public engine::Component {
 public:
  static void Register();

  // Levels up to 9 show the first model, 10 and above the second.
  void CheckVorlaithLevel(int i_level);

 private:
  std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderer_1;
  std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderer_2;
};

}  // namespace game
