/*
 * Gathers the scene's UI into a draw list and passes both to the renderer. The list is reused
 * between calls, so each clears it first or old entries would remain.
 */
#include "app/SceneDrawer.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace app {

void SceneDrawer::draw(engine::Scene& scene) {
  engine::FrameProfile::Section phase("ui fill");
  ui_.clear();
  if (auto* ui = scene.findSystem<engine::UiSystem>()) ui->fill(ui_);
  phase.next("draw");
  renderer_.render(&scene, &ui_);
}

void SceneDrawer::warm(engine::Scene& scene) {
  ui_.clear();
  if (auto* ui = scene.findSystem<engine::UiSystem>()) ui->fill(ui_);
  renderer_.warm(&scene, &ui_);
}

}  // namespace app
