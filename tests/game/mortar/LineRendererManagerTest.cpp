/*
 * Checks that the manager copies the local positions of a list of point objects into a line
 * renderer, in list order. The fixture wires one manager to one line and three points, and the
 * tests then change the list, the points or the renderer and draw again.
 */
#include "game/mortar/LineRendererManager.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace {

class LineRendererManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.begin();
    auto& map = scene.createObject("Map");
    // The offset tells local from world positions: point 1 is locally at (1, 2, 0) but in the
    // world at (101, 2, 0).
    map.transform().setPosition({100, 0, 0});
    line = &map.addComponent<engine::LineRenderer>();
    manager = &scene.createObject("Managers").addComponent<game::LineRendererManager>();
    manager->_lineRenderer = engine::Ref<engine::LineRenderer>(line);
    for (int i = 0; i < 3; ++i) {
      auto& point = scene.createObject("Point" + std::to_string(i), &map.transform());
      point.transform().setLocalPosition({static_cast<float>(i), 2.0f * static_cast<float>(i), 0});
      manager->_linePints.emplace_back(&point);
    }
  }
  engine::Scene scene;
  engine::LineRenderer* line = nullptr;
  game::LineRendererManager* manager = nullptr;
};

TEST_F(LineRendererManagerTest, DrowLineTakesTheLocalPositionsInListOrder) {
  // Five old points against three new ones show that a draw also shortens the line.
  line->setPositions({{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}});
  manager->DrowLine();
  EXPECT_EQ(line->positions(), (std::vector<glm::vec3>{{0, 0, 0}, {1, 2, 0}, {2, 4, 0}}));
  std::swap(manager->_linePints[0], manager->_linePints[2]);
  manager->DrowLine();
  EXPECT_EQ(line->positions(), (std::vector<glm::vec3>{{2, 4, 0}, {1, 2, 0}, {0, 0, 0}}));
  manager->_linePints.clear();
  manager->DrowLine();
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LineRendererManagerTest, ADestroyedPointKeepsItsPlaceAndNothingBreaks) {
  manager->DrowLine();
  scene.destroy(*manager->_linePints[1]);
  scene.flushDestroyed();
  // Moving a surviving point proves that the second draw really ran, while the destroyed one still
  // shows (1, 2, 0).
  manager->_linePints[0]->transform().setLocalPosition({5, 5, 5});
  manager->DrowLine();
  EXPECT_EQ(line->positions(), (std::vector<glm::vec3>{{5, 5, 5}, {1, 2, 0}, {2, 4, 0}}));
  manager->_lineRenderer = nullptr;
  manager->DrowLine();  // nothing to draw into
}

}  // namespace
