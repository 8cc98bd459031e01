/*
 * Checks which of two sets of mesh renderers is enabled for a given mortar level. Each case builds
 * its own scene, puts both sets in the wrong state, calls the controller once and reads the flags
 * back; no frame is run, so the result comes from that call alone.
 */
#include "game/mortar/MeshController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "support/SetField.h"

namespace {

using Renderers = std::vector<engine::Ref<engine::MeshRenderer>>;

struct LevelCase {
  int level;
  bool secondModel;
};

class MeshControllerTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MeshControllerTest, LevelTenAndAboveShowTheSecondModel) {
  game::MeshController::Register();
  engine::Scene scene;
  scene.begin();
  Renderers first, second;
  // Two renderers per set, so switching only the first of a list would fail.
  for (int i = 0; i < 2; ++i) {
    first.emplace_back(scene.createObject("Old").addComponent<engine::MeshRenderer>());
    second.emplace_back(scene.createObject("New").addComponent<engine::MeshRenderer>());
  }
  // Start from the opposite state, so every renderer has to change.
  for (const auto& r : first) r->setEnabled(GetParam().secondModel);
  // For level 10 the first set starts enabled and the second disabled, and the call must swap
  // them.
  for (const auto& r : second) r->setEnabled(!GetParam().secondModel);
  auto& controller = scene.createObject("Mortar").addComponent<game::MeshController>();
  setField(controller, "MeshController", "_meshRenderer_1", first);
  setField(controller, "MeshController", "_meshRenderer_2", second);

  controller.CheckVorlaithLevel(GetParam().level);

  for (const auto& r : first) EXPECT_EQ(r->enabled(), !GetParam().secondModel);
  for (const auto& r : second) EXPECT_EQ(r->enabled(), GetParam().secondModel);
}

// Levels 9 and 10 sit on either side of the switch, which pins the threshold exactly.
INSTANTIATE_TEST_SUITE_P(Levels, MeshControllerTest,
                         ::testing::Values(LevelCase{1, false}, LevelCase{9, false}, LevelCase{10, true},
                                           LevelCase{11, true}));

}  // namespace
