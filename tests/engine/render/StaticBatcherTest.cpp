#include "engine/render/StaticBatcher.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

namespace {

using engine::MeshDraw;
using engine::StaticBatcher;

MeshDraw at(const std::shared_ptr<const engine::Mesh>& mesh, float x, glm::vec4 color = glm::vec4(1)) {
  MeshDraw d;
  d.mesh = mesh;
  d.model = glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, 0));
  d.color = color;
  return d;
}

std::vector<std::size_t> membersOf(const StaticBatcher::Plan& plan, glm::vec4 color) {
  for (const StaticBatcher::Group& g : plan.groups)
    if (g.color == color)
      return {plan.members.begin() + static_cast<std::ptrdiff_t>(g.first),
              plan.members.begin() + static_cast<std::ptrdiff_t>(g.first + g.count)};
  return {};
}

// Every draw is in the plan once: in a group or alone.
void expectEachOnce(const StaticBatcher::Plan& plan, std::size_t count) {
  std::vector<int> seen(count, 0);
  for (std::size_t i : plan.members) ++seen.at(i);
  for (std::size_t i : plan.alone) ++seen.at(i);
  for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(seen[i], 1) << "draw " << i;
}

TEST(StaticBatcherTest, DrawsThatRestJoinTheirLooksBatchAndOneThatMovesLeavesItThatFrame) {
  const auto box = engine::Mesh::primitive(engine::PrimitiveType::Box);
  const auto sphere = engine::Mesh::primitive(engine::PrimitiveType::Sphere);
  const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1), red(1, 0, 0, 1);
  std::vector<MeshDraw> draws = {at(box, 0, grey), at(sphere, 1, grey), at(box, 2, red),
                                 at(box, 3, grey), at(box, 4, red),     at(sphere, 5, glm::vec4(0, 0, 1, 1))};
  StaticBatcher batcher;
  for (int frame = 1; frame <= StaticBatcher::kRestFrames; ++frame) {
    const StaticBatcher::Plan& plan = batcher.plan(draws);
    EXPECT_TRUE(plan.groups.empty()) << "frame " << frame;
    expectEachOnce(plan, draws.size());
  }
  const StaticBatcher::Plan& rested = batcher.plan(draws);
  expectEachOnce(rested, draws.size());
  EXPECT_EQ(rested.groups.size(), 2u);
  EXPECT_EQ(membersOf(rested, grey), (std::vector<std::size_t>{0, 1, 3}));  // different meshes, one look
  EXPECT_EQ(membersOf(rested, red), (std::vector<std::size_t>{2, 4}));
  EXPECT_EQ(rested.alone, std::vector<std::size_t>{5});  // the only one of its look

  // One grey box moves: it is drawn alone at once, the others stay batched; a red one turns grey.
  draws[3] = at(box, 3.5f, grey);
  draws[4].color = grey;
  const StaticBatcher::Plan& moved = batcher.plan(draws);
  expectEachOnce(moved, draws.size());
  EXPECT_EQ(membersOf(moved, grey), (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(moved.alone, (std::vector<std::size_t>{2, 3, 4, 5}));  // the red one has no partner left
}

// What is drawn alone goes nearest first, whatever order the frame gathered it in, so that the ground
// close by hides what lies under it before that is drawn.
TEST(StaticBatcherTest, DrawsLeftAloneComeNearestFirst) {
  const auto box = engine::Mesh::primitive(engine::PrimitiveType::Box);
  std::vector<MeshDraw> draws;
  const float distances[] = {9, 0, 30, 0, 4};
  for (std::size_t i = 0; i < 5; ++i) {
    draws.push_back(at(box, static_cast<float>(i), glm::vec4(0.1f * static_cast<float>(i), 0, 0, 1)));
    draws.back().distance = distances[i];
  }
  StaticBatcher batcher;
  const StaticBatcher::Plan& plan = batcher.plan(draws);
  EXPECT_EQ(plan.alone, (std::vector<std::size_t>{1, 3, 4, 0, 2}));
}

TEST(StaticBatcherTest, LargeMeshesAreDrawnAlone) {
  engine::TerrainData t;
  t.resolution = 40;  // 39*39*2 triangles: past the corner limit
  t.size = {40, 1, 40};
  t.heights.assign(40 * 40, 0.5f);
  const auto ground = std::make_shared<const engine::Mesh>(engine::Mesh::terrain(t));
  ASSERT_GT(ground->vertices().size(), StaticBatcher::kMaxCorners);
  const std::vector<MeshDraw> draws = {at(ground, 0), at(ground, 40)};
  StaticBatcher batcher;
  for (int frame = 0; frame <= StaticBatcher::kRestFrames + 2; ++frame) {
    const StaticBatcher::Plan& plan = batcher.plan(draws);
    EXPECT_TRUE(plan.groups.empty());
    EXPECT_EQ(plan.alone.size(), 2u);
  }
}

}  // namespace
