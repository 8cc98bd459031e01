/*
 * Checks the predicted impact of a shell against arcs worked out by hand and against a simulated
 * flight. The prediction joins points one fixed time step apart with straight chords; the first
 * chord that touches something ends the line at that chord's start, and the colliders on the unit
 * layer around that point are returned. The parameterised cases build small scenes with wall() and
 * unit() and run for two implementations through predict(). The last test launches a real rigid
 * body and compares its path with the same formula.
 */
#include "game/flow/MyExtansion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/mortar/BallisticPrediction.h"

namespace {

using engine::LayerMask;
using Predict = game::PhysicsHit (*)(const glm::vec3&, float, const glm::vec3&, LayerMask, LayerMask,
                                     engine::LineRenderer*, float, int);

// Predictions search this layer for units around the end point; walls stop the arc but are not
// listed.
constexpr int kUnits = 8;
constexpr int kWalls = 0;

// Where the arc should be after t seconds, worked out in double precision.
glm::vec3 expectedArc(const glm::vec3& start, const glm::vec3& v, double t) {
  const double g = -9.81;
  return glm::vec3(static_cast<float>(start.x + v.x * t),
                   static_cast<float>(start.y + v.y * t + 0.5 * g * t * t),
                   static_cast<float>(start.z + v.z * t));
}

// Runs with the shipped prediction and with the plain per-chord loop: both must pass every case.
class MyExtansionTest : public ::testing::TestWithParam<Predict> {
 protected:
  // The runtime owns the scene; the raw pointers to the scene and its line stay usable for as long
  // as rt lives.
  void SetUp() override {
    engine::Time::reset();
    auto s = std::make_unique<engine::Scene>();
    scene = s.get();
    rt.setScene(std::move(s));
    line = &scene->createObject("Line").addComponent<engine::LineRenderer>();
  }
  void TearDown() override { engine::Time::reset(); }

  // Position is the centre and size the full extent: a wall at x 1.9 with size 0.1 has its near
  // face at 1.85.
  engine::GameObject& wall(const glm::vec3& at, const glm::vec3& size, int layer = kWalls,
                           bool trigger = false) {
    auto& o = scene->createObject("Wall");
    o.setLayer(layer);
    o.transform().setPosition(at);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  engine::GameObject& unit(const glm::vec3& at, int colliders = 1) {
    auto& o = scene->createObject("Unit");
    o.setLayer(kUnits);
    o.transform().setPosition(at);
    for (int i = 0; i < colliders; ++i) o.addComponent<engine::SphereCollider>().center = {0, 0.3f * i, 0};
    return o;
  }
  // With the second argument at 1 the force equals the launch velocity, which is why tests pass
  // the same vector here and to expectedArc.
  game::PhysicsHit predict(const glm::vec3& force, const glm::vec3& start, int steps, float radius = 3.0f,
                           LayerMask ignore = LayerMask::none()) {
    return GetParam()(force, 1.0f, start, LayerMask::only(kUnits), ignore, line, radius, steps);
  }

  engine::Runtime rt;
  engine::Scene* scene = nullptr;
  engine::LineRenderer* line = nullptr;
  // Seconds between two arc points. It is read when the fixture is constructed, before SetUp
  // resets the time.
  const float h = engine::Time::fixedDeltaTime();
};

TEST_P(MyExtansionTest, FewerThanTwoStepsGiveTheLaunchPointAndNothingElse) {
  // Both would show up if anything were tested: a first chord from x 0 to 1 would meet the wall's
  // face at 0.5, and a search around the launch point would find the unit.
  wall({1, 10, 0}, {1, 30, 30});
  unit({0, 10, 0});
  for (int steps : {1, 0, -3}) {
    const auto r = predict({50, 0, 0}, {0, 10, 0}, steps);
    EXPECT_TRUE(r.collider.empty()) << steps;
    EXPECT_EQ(r.position, glm::vec3(0, 10, 0)) << steps;
    EXPECT_EQ(line->positions(), (std::vector<glm::vec3>{{0, 10, 0}})) << steps;
  }
}

TEST_P(MyExtansionTest, TwoStepsTestExactlyOneChord) {
  // Force 10 along x: chord 1 spans x 0 .. 0.2, chord 2 spans 0.2 .. 0.4. The wall stands in chord 2 only.
  wall({0.3f, 10, 0}, {0.05f, 10, 10});
  const auto two = predict({10, 0, 0}, {0, 10, 0}, 2);
  EXPECT_TRUE(two.collider.empty());
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(two.position.x, 0.2f, 1e-6f);
  EXPECT_EQ(line->positions().back(), two.position);
  // n steps give at most n points and n - 1 chords. The third step adds chord 2, which meets the
  // wall, so its end point is not added to the line.
  const auto three = predict({10, 0, 0}, {0, 10, 0}, 3);
  EXPECT_EQ(three.position, two.position);  // stopped at the start of chord 2
  EXPECT_EQ(line->positionCount(), 2);
}

TEST_P(MyExtansionTest, AContactOnTheFirstChordCentresTheQueryOnTheLaunchPoint) {
  // The first chord runs from x = 0 to 2 and meets the wall at 1.85. The unit behind the launch point is
  // within 2 of it but far from the wall.
  wall({1.9f, 10, 0}, {0.1f, 10, 10});
  // Its centre is 2.2 away, beyond the radius of 2, so it is found by its sphere reaching into the
  // search, not by its centre.
  auto& behind = unit({-2.2f, 10, 0});
  const auto r = predict({100, 0, 0}, {0, 10, 0}, 5000, 2.0f);
  EXPECT_EQ(r.position, glm::vec3(0, 10, 0));
  ASSERT_EQ(r.collider.size(), 1u);
  EXPECT_EQ(&r.collider.front()->gameObject(), &behind);
  EXPECT_EQ(line->positions(), (std::vector<glm::vec3>{{0, 10, 0}}));
}

TEST_P(MyExtansionTest, AContactWithNoUnitAroundIsAMissAtThePointBeforeIt) {
  wall({0, 0, 0}, {200, 1, 200});  // ground, top at y = 0.5
  // The shell comes down after about 2.07 s, near x = 20.7, so this unit is some 39 m away against
  // a search radius of 3.
  unit({60, 1, 0});                // far from where the shell lands
  const glm::vec3 start(0, 5, 0), v(10, 8, 0);
  const auto r = predict(v, start, 5000);
  EXPECT_TRUE(r.collider.empty());
  const int before = line->positionCount() - 1;  // index of the last point, where the contact chord starts
  EXPECT_EQ(line->positions().back(), r.position);
  const glm::vec3 at = expectedArc(start, v, h * before);
  EXPECT_NEAR(glm::length(r.position - at), 0.0f, 1e-3f);
  EXPECT_GT(r.position.y, 0.5f);
  // The returned point is still above the ground and the next one is not, so the contact chord is
  // the one that crosses the surface: here from point 103 (2.06 s) to 104 (2.08 s).
  EXPECT_LE(expectedArc(start, v, h * (before + 1)).y, 0.5f);
}

TEST_P(MyExtansionTest, WithoutAContactTheLastPointOfTheBudgetIsReturned) {
  unit({0, 10, 10});
  const glm::vec3 start(0, 10, 0), v(3, 20, -4);
  const auto r = predict(v, start, 300);
  EXPECT_TRUE(r.collider.empty());
  ASSERT_EQ(line->positionCount(), 300);
  EXPECT_EQ(line->positions().back(), r.position);
  for (int i = 0; i < 300; i += 37)
    EXPECT_NEAR(glm::length(line->positions()[static_cast<std::size_t>(i)] - expectedArc(start, v, h * i)),
                0.0f, 1e-3f)
        << i;
  // The last of 300 points has index 299, so the time is 5.98 s. Simple step-by-step integration
  // would be about 0.59 off in height by then, far outside this tolerance.
  EXPECT_NEAR(glm::length(r.position - expectedArc(start, v, h * 299)), 0.0f, 1e-3f);
}

TEST_P(MyExtansionTest, IgnoredLayersAreFlownThrough) {
  wall({5, 10, 0}, {1, 30, 30}, 5);
  unit({5, 10, 3});
  const auto all = predict({50, 0, 0}, {0, 10, 0}, 100, 3.0f, LayerMask::all());
  EXPECT_TRUE(all.collider.empty());
  EXPECT_EQ(line->positionCount(), 100);
  const auto layer5 = predict({50, 0, 0}, {0, 10, 0}, 100, 3.0f, LayerMask::only(5));
  // Exact equality: ignoring just the wall's layer must give the same arc as ignoring everything.
  EXPECT_EQ(layer5.position, all.position);
  // The chord from x 4 to 5 meets the wall at 4.5, so the arc ends at x = 4, close enough for the
  // search to reach the unit.
  const auto none = predict({50, 0, 0}, {0, 10, 0}, 100, 3.0f, LayerMask::none());
  EXPECT_LT(none.position.x, 5.0f);
  EXPECT_EQ(none.collider.size(), 1u);
}

TEST_P(MyExtansionTest, TriggerVolumesStopTheArcUnlessTheirLayerIsIgnored) {
  wall({5, 10, 0}, {1, 30, 30}, 7, true);
  // A trigger would not stop a real body, but it counts as a contact for the prediction.
  EXPECT_LT(predict({50, 0, 0}, {0, 10, 0}, 100).position.x, 5.0f);
  EXPECT_GT(predict({50, 0, 0}, {0, 10, 0}, 100, 3.0f, LayerMask::only(7)).position.x, 5.0f);
}

TEST_P(MyExtansionTest, AUnitIsListedOncePerColliderAndOtherLayersAreLeftOut) {
  wall({0, 0, 0}, {200, 1, 200});
  // Two colliders on one object give two entries, so whoever walks the result must expect the same
  // unit more than once.
  auto& twice = unit({10.5f, 1, 0}, 2);
  auto& other = scene->createObject("Rock");
  other.setLayer(3);
  other.transform().setPosition({10, 1, 1});
  other.addComponent<engine::SphereCollider>();
  // Lands about 10.5 m out.
  const auto r = predict({10, 5, 0}, {0, 1.2f, 0}, 5000, 4.0f);
  ASSERT_EQ(r.collider.size(), 2u);
  EXPECT_EQ(&r.collider[0]->gameObject(), &twice);
  EXPECT_EQ(&r.collider[1]->gameObject(), &twice);
  EXPECT_NE(r.collider[0].get(), r.collider[1].get());
}

INSTANTIATE_TEST_SUITE_P(BothEvaluations, MyExtansionTest,
                         ::testing::Values(&game::MyExtansion::CalculatePhysicsHit,
                                           &game::BallisticPrediction::ChordByChord),
                         [](const auto& info) {
                           // The names follow the order of the values above; swapping those would
                           // swap the names in the test report.
                           return info.index == 0 ? std::string("Shipped") : "ChordByChord";
                         });

// Records where its shell is at every physics step and where it first touched something.
struct FlightLog : engine::Component {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> contacts;
  // Runs before the physics step of the same frame, so the first entry is the launch point.
  void FixedUpdate() override { positions.push_back(transform().position()); }
  void OnCollisionEnter(const engine::Collision&) override { contacts.push_back(transform().position()); }
};

TEST(ShellFlightTest, AShellLaunchedWithTheForceFollowsThePredictedArc) {
  engine::Time::reset();
  engine::Runtime rt;
  auto owned = std::make_unique<engine::Scene>();
  engine::Scene& scene = *owned;
  rt.setScene(std::move(owned));
  auto& ground = scene.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<engine::BoxCollider>().size = {400, 1, 400};

  const glm::vec3 start(0, 1, 0), force(14, 18, 6);
  auto& shell = scene.createObject("Shell");
  // A layer of its own, which the prediction ignores; otherwise the arc would start inside the
  // shell's own collider.
  shell.setLayer(9);
  shell.transform().setPosition(start);
  shell.addComponent<engine::SphereCollider>().radius = 0.1f;
  auto& body = shell.addComponent<engine::Rigidbody>();
  auto& log = shell.addComponent<FlightLog>();

  const auto predicted = game::MyExtansion::CalculatePhysicsHit(force, 1.0f, start, LayerMask::none(),
                                                                LayerMask::only(9), nullptr, 1, 5000);
  body.addForce(force, engine::ForceMode::Impulse);
  const float h = engine::Time::fixedDeltaTime();
  // One frame of length h is one physics step. The fall to the ground takes about 3.7 s, or some
  // 186 steps, so 250 is a limit that a normal flight does not reach.
  for (int frame = 0; frame < 250 && log.contacts.empty(); ++frame) rt.frame(h);

  ASSERT_EQ(log.contacts.size(), 1u);
  // positions[k] is where the shell was after k steps; the arc point of step k is one chord long.
  ASSERT_GT(log.positions.size(), 150u);
  for (std::size_t k = 0; k < log.positions.size(); ++k) {
    const float t = h * static_cast<float>(k);
    const glm::vec3 velocity = force + glm::vec3(0, -9.81f * t, 0);
    // The simulation advances in steps and may drift from the exact curve, so one chord length is
    // allowed. At step 150 the speed is about 19, which gives 0.38.
    const float chord = glm::length(velocity) * h;
    const glm::vec3 arc = start + force * t + glm::vec3(0, -9.81f * 0.5f * t * t, 0);
    EXPECT_LE(glm::length(log.positions[k] - arc), chord) << "step " << k;
  }
  const glm::vec3 landing = force + glm::vec3(0, -9.81f * h * static_cast<float>(log.positions.size()), 0);
  // The prediction ends at the start of the contact chord, up to one chord before the impact; the
  // extra 0.1 is the shell's radius.
  EXPECT_LE(glm::length(log.contacts.front() - predicted.position), glm::length(landing) * h + 0.1f);
  engine::Time::reset();
}

}  // namespace
