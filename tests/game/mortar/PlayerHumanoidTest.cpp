/*
 * Checks the gunner beside the mortar: how his body and shell box are set on the ground, how the
 * shell in his hand drops and comes back, and how the shooting animation leads to a single shot.
 * SetUp loads the range, the tests act through gunner(), and Advance lets frames pass so that
 * drops and animation events can happen. The ground cases move the ground after loading but before
 * the first frame, so the placement has to happen within the frames that follow.
 */
#include "game/mortar/PlayerHumanoid.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/ui/ShootingUI.h"
#include "game/ui/UIManager.h"
#include "game/units/Bullet.h"
#include "support/RangeTestSupport.h"

namespace {

class PlayerHumanoidTest : public rangetest::RangeTest {
 protected:
  void SetUp() override {
    RangeTest::SetUp();
    LoadRange();
  }
  engine::Transform& body() const { return Place("Mortar/Gunner/Body"); }
  engine::Transform& box() const { return Place("Mortar/Gunner/Box"); }
  engine::Transform& hand() const { return Place("Mortar/Gunner/Body/Hand"); }
  // Found once: while it drops, the shell has no parent.
  engine::GameObject& prop() {
    // The path leads through the hand, so the first call has to come before a drop; later calls
    // use the kept pointer.
    if (!prop_) prop_ = &Object("Mortar/Gunner/Body/Hand/Prop");
    return *prop_;
  }
  engine::GameObject* prop_ = nullptr;
  game::UIManager& ui() const { return Get<game::UIManager>("Managers"); }
};

struct GroundCase {
  const char* name;
  float groundTop;  // relative to the gunner
  int layer;
  bool snapped;
};

class GunnerGroundTest : public PlayerHumanoidTest, public ::testing::WithParamInterface<GroundCase> {};

// The ray starts 10 units above the gunner and reaches 100 units down, on the gunner's ground layers.
TEST_P(GunnerGroundTest, BodyAndShellBoxStandOnTheGroundUnderTheGunner) {
  const GroundCase& c = GetParam();
  const glm::vec3 bodyBefore = body().position(), boxBefore = box().position();
  engine::GameObject& ground = Object("Ground");
  ground.setLayer(c.layer);
  // The ground's position lies half a unit below its top surface.
  ground.transform().setPosition({0.0f, Place("Mortar/Gunner").position().y + c.groundTop - 0.5f, 0.0f});
  Advance(2 * kFrame);
  // Where the ray finds no ground, body and box keep the height they were loaded with.
  const float expected = c.snapped ? c.groundTop : bodyBefore.y;
  EXPECT_NEAR(body().position().y, expected, 0.05f);  // the physics engine's contact margin
  EXPECT_NEAR(box().position().y, c.snapped ? c.groundTop : boxBefore.y, 0.05f);
  // Exact equality, since the placement may change the height but not the other two coordinates.
  EXPECT_EQ(body().position().x, bodyBefore.x);
  EXPECT_EQ(body().position().z, bodyBefore.z);
  EXPECT_EQ(box().position().x, boxBefore.x);
  EXPECT_EQ(box().position().z, boxBefore.z);
}

INSTANTIATE_TEST_SUITE_P(Heights, GunnerGroundTest,
                         ::testing::Values(GroundCase{"JustUnderTheRaysStart", 9.9f, 0, true},
                                           GroundCase{"AboveTheRaysStart", 10.1f, 0, false},
                                           GroundCase{"NearTheRaysEnd", -89.9f, 0, true},
                                           GroundCase{"BeyondTheRaysEnd", -90.1f, 0, false},
                                           GroundCase{"ARaisedStep", 3.0f, 0, true},
                                           GroundCase{"NotGroundForTheGunner", 3.0f, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerHumanoidTest, TheDroppedShellFallsHalfAUnitAndIsBackInTheHandHiddenAfterwards) {
  const glm::vec3 localPosition = prop().transform().localPosition();
  const glm::quat localRotation = prop().transform().localRotation();
  EXPECT_FALSE(prop().activeSelf());  // hidden from creation on

  gunner().TakeBullet();
  EXPECT_TRUE(prop().activeSelf());
  const glm::vec3 held = prop().transform().position();
  gunner().DropBullet();
  // Letting go of the hand must not move the shell: it starts to fall from the world position it
  // was held at.
  EXPECT_EQ(prop().transform().parent(), nullptr);
  EXPECT_NEAR(glm::distance(prop().transform().position(), held), 0.0f, 1e-5f);
  // Its up axis along the barrel's left.
  const glm::vec3 left = -Place("Mortar/Turn/Barrel").right();
  EXPECT_NEAR(glm::dot(prop().transform().up(), left), 1.0f, 1e-5f);
  Advance(0.1f);
  EXPECT_LT(prop().transform().position().y, held.y);
  EXPECT_GT(prop().transform().position().y, held.y - 0.5f);
  // By now 0.25 s have passed since the drop, and the fall is over.
  Advance(0.15f);
  EXPECT_FALSE(prop().activeSelf());
  EXPECT_EQ(prop().transform().parent(), &hand());
  EXPECT_NEAR(glm::distance(prop().transform().localPosition(), localPosition), 0.0f, 1e-5f);
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(glm::abs(glm::dot(prop().transform().localRotation(), localRotation)), 1.0f, 1e-6f);
}

TEST_F(PlayerHumanoidTest, ADropWithoutTakingTheShellEndsTheSameWay) {
  const glm::vec3 localPosition = prop().transform().localPosition();
  gunner().DropBullet();
  // Longer than the 0.25 s within which the previous test sees the drop finished.
  Advance(0.3f);
  EXPECT_FALSE(prop().activeSelf());
  EXPECT_EQ(prop().transform().parent(), &hand());
  EXPECT_NEAR(glm::distance(prop().transform().localPosition(), localPosition), 0.0f, 1e-5f);
}

TEST_F(PlayerHumanoidTest, TheFireButtonShowsTheShootingScreenAtOnceAndTheAnimationFiresOnce) {
  int shots = 0;
  gunner().onShootEvent.subscribe([&] { ++shots; });
  gunner().Shoot();
  EXPECT_EQ(Get<engine::Animator>("Mortar/Gunner").currentState(), "Shoot");
  EXPECT_EQ(ui().currentUI(), ui().shootingUI());
  // The screen changes inside the call, but the shot waits for the animation's event.
  EXPECT_EQ(shots, 0);
  Advance(0.45f);  // the animation has taken the shell
  EXPECT_TRUE(prop().activeSelf());
  EXPECT_EQ(shots, 0);
  Advance(1.2f);  // past its firing moment and its end
  EXPECT_EQ(shots, 1);
  // The event reached the mortar once, and the shell in the gunner's hand does not count as a
  // Bullet.
  EXPECT_EQ(scene().findAll<game::Bullet>(true).size(), 1u);
  EXPECT_EQ(ui().currentUI(), ui().shootingUI());
  EXPECT_FALSE(prop().activeSelf());
}

TEST_F(PlayerHumanoidTest, IdlePlaysTheIdleState) {
  gunner().Shoot();
  // No time passes between the two calls, so Idle has to break off a shooting animation that has
  // just begun.
  gunner().Idle();
  EXPECT_EQ(Get<engine::Animator>("Mortar/Gunner").currentState(), "Idle");
}

}  // namespace
