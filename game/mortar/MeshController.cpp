/*
 * Shows one of two renderer sets and hides the other, depending on the upgrade level it is given.
 */
#include "game/mortar/MeshController.h"

#include "engine/data/Registry.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

void SetEnabled(const std::vector<engine::Ref<engine::MeshRenderer>>& i_renderers, bool i_enabled) {
  for (const auto& renderer : i_renderers) renderer->setEnabled(i_enabled);
}

}  // namespace

void MeshController::Register() {
  engine::registerComponent<MeshController>("MeshController")
      .field("_meshRenderer_1", &MeshController::_meshRenderer_1)
      .field("_meshRenderer_2", &MeshController::_meshRenderer_2);
}

// Both sets are written on each call, so the result does not depend on what was shown before, and
// a level can also go back down.
void MeshController::CheckVorlaithLevel(int i_level) {
  if (i_level <= 9) {
    SetEnabled(_meshRenderer_1, true);
    SetEnabled(_meshRenderer_2, false);
  } else {
    SetEnabled(_meshRenderer_1, false);
    SetEnabled(_meshRenderer_2, true);
  }
}

}  // namespace game
