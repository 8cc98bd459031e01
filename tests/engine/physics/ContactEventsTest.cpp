/*
 * Checks which contacts components hear of, in what order and with what data. A ContactLog on an
 * object gathers texts such as "trigger Area" in events and the full details in collisions. The
 * tests run some steps and then compare whole lists, so a missing, repeated or misplaced report
 * fails. Two small components go further and change their own object or body from inside the
 * callback.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using physics_test::ContactLog;
using physics_test::PhysicsScene;

class ContactEventsTest : public PhysicsScene {};

using Events = std::vector<std::string>;

TEST_F(ContactEventsTest, ABallFallsThroughATriggerOntoTheGroundAndBothSidesHearOfEach) {
  auto& groundObj = ground();
  // The area spans y from 2 to 4, so a ball dropped from 6 crosses it before it reaches the
  // ground, which fixes the order of its two events.
  auto& area = box("Area", {0, 3, 0}, {4, 2, 4}, 7, true);
  auto& b = ball("Shell", {0, 6, 0}, 0.25f);
  auto& shellLog = b.addComponent<ContactLog>();
  auto& areaLog = area.addComponent<ContactLog>();
  auto& groundLog = groundObj.addComponent<ContactLog>();
  steps(150);
  EXPECT_EQ(shellLog.events, (Events{"trigger Area", "collision Ground"}));
  EXPECT_EQ(areaLog.events, (Events{"trigger Shell"}));
  EXPECT_EQ(groundLog.events, (Events{"collision Shell"}));
  // The trigger did not hold the ball up.
  EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);

  const engine::Collision& hit = shellLog.collisions.front();
  EXPECT_EQ(hit.collider, groundObj.getComponent<engine::Collider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts.front().normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.contacts.front().point.y, 0.0f, 0.1f);
  // Falling from 6 m at about 10 m/s: the ground comes up at that speed relative to the shell.
  EXPECT_GT(hit.relativeVelocity.y, 8.0f);
  // Each side gets the contact from its own point of view. The normal points towards the receiver
  // and the velocity is the other's minus its own: 0 - (-10) = 10 for the shell, -10 - 0 = -10 for
  // the ground.
  const engine::Collision& seen = groundLog.collisions.front();
  EXPECT_EQ(seen.rigidbody, &body(b));
  EXPECT_LT(seen.relativeVelocity.y, -8.0f);
  EXPECT_NEAR(seen.contacts.front().normal.y, -1.0f, 1e-3f);
}

TEST_F(ContactEventsTest, APairReportsOnceWhileItTouchesAndAgainAfterRejoining) {
  ground();
  auto& b = ball("Ball", {0, 0.6f, 0});
  auto& log = b.addComponent<ContactLog>();
  steps(200);
  EXPECT_EQ(log.events, (Events{"collision Ground"}));
  // Switching the collider off and on between two steps must end the pair, so that the next touch
  // counts as a new one.
  b.getComponent<engine::SphereCollider>()->setEnabled(false);
  b.getComponent<engine::SphereCollider>()->setEnabled(true);
  steps(5);
  EXPECT_EQ(log.events, (Events{"collision Ground", "collision Ground"}));
}

TEST_F(ContactEventsTest, KinematicAndStaticMeetOnlyThroughTriggers) {
  box("Wall", {0, 0, 0}, {2, 2, 2});
  box("Area", {0, 0, 6}, {2, 2, 2}, 7, true);
  auto& k = ball("Mover", {0, 0, -6});
  body(k).isKinematic = true;
  auto& log = k.addComponent<ContactLog>();
  // The mover goes from z = -6 to -6 + 0.2 * 60 = 6, straight through the wall at -1 to 1 and into
  // the area at 5 to 7. Only the area may report.
  for (int i = 0; i <= 60; ++i) {
    k.transform().setPosition({0, 0, -6.0f + 0.2f * static_cast<float>(i)});
    steps(1);
  }
  EXPECT_EQ(log.events, (Events{"trigger Area"}));
}

TEST_F(ContactEventsTest, TwoStaticCollidersNeverReport) {
  auto& a = box("A", {0, 0, 0}, {2, 2, 2});
  // The boxes overlap from x = -0.5 to 1, and B is even a trigger, yet neither has a body and so
  // nothing is reported.
  box("B", {0.5f, 0, 0}, {2, 2, 2}, 0, true);
  auto& log = a.addComponent<ContactLog>();
  steps(5);
  EXPECT_TRUE(log.events.empty());
}

TEST_F(ContactEventsTest, TheLayerMatrixLetsLayersPassThroughEachOther) {
  ground();
  auto& b = ball("Ghost", {0, 2, 0});
  b.setLayer(9);
  world.setLayerCollision(0, 9, false);
  auto& log = b.addComponent<ContactLog>();
  steps(60);
  EXPECT_TRUE(log.events.empty());
  EXPECT_LT(b.transform().position().y, -1.0f);
  // The pair was set as (0, 9) and is read as (9, 0): the order of the layers must not matter, and
  // other pairs keep colliding.
  EXPECT_FALSE(world.layersCollide(9, 0));
  EXPECT_TRUE(world.layersCollide(9, 1));
}

// Deactivates its object at the first contact, as a shell hiding its visual would.
struct HideOnContact : engine::Component {
  int calls = 0;
  void OnCollisionEnter(const engine::Collision&) override {
    ++calls;
    // This takes the body and collider out while contacts are still being handed out, so the world
    // must cope with losing them halfway through.
    gameObject().setActive(false);
  }
};

TEST_F(ContactEventsTest, ACallbackMayTakeItsObjectOutOfTheWorld) {
  ground();
  auto& b = ball("Shell", {0, 2, 0});
  // The order of these two components matters: the hiding one has to be called first, or the log
  // would record the contact.
  auto& hide = b.addComponent<HideOnContact>();
  auto& after = b.addComponent<ContactLog>();
  steps(60);
  EXPECT_EQ(hide.calls, 1);
  EXPECT_TRUE(after.events.empty());  // its object went inactive before its turn
  EXPECT_EQ(world.bodyCount(), 0);
}

// Turns the body kinematic at contact, as the shell does so that it stays where it hit.
struct StopOnContact : engine::Component {
  int calls = 0;
  void OnCollisionEnter(const engine::Collision&) override {
    ++calls;
    gameObject().getComponent<engine::Rigidbody>()->isKinematic = true;
  }
};

TEST_F(ContactEventsTest, ABodyMadeKinematicAtContactStaysThere) {
  ground();
  auto& b = ball("Shell", {0, 3, 0}, 0.2f);
  body(b).addForce({4, 0, 0}, engine::ForceMode::VelocityChange);
  auto& stop = b.addComponent<StopOnContact>();
  steps(60);
  const glm::vec3 at = b.transform().position();
  steps(60);
  EXPECT_EQ(stop.calls, 1);
  // The shell had a sideways speed of 4 m/s, so a body still moving would drift in the second 60
  // steps. The comparison is therefore exact.
  EXPECT_EQ(b.transform().position(), at);
  EXPECT_NEAR(at.y, 0.2f, 0.1f);
}

}  // namespace

namespace {

TEST_F(ContactEventsTest, ATriggerRidingOnABodyMeetsStaticColliders) {
  box("Post", {0, 0, 5}, {1, 4, 1});
  auto& rig = ball("Rig", {0, 0, 0});
  body(rig).useGravity = false;
  auto& sensor = scene.createObject("Sensor", &rig.transform());
  auto& zone = sensor.addComponent<engine::SphereCollider>();
  zone.radius = 1.5f;
  zone.isTrigger = true;
  auto& sensorLog = sensor.addComponent<ContactLog>();
  auto& rigLog = rig.addComponent<ContactLog>();
  body(rig).setVelocity({0, 0, 5});
  // The post's near face is at z = 4.5, so the sensor of radius 1.5 touches it when the rig is at
  // z = 3, after about 30 steps.
  steps(60);  // 6 m: the sensor reaches the post first, then the ball
  EXPECT_EQ(zone.attachedRigidbody(), &body(rig));
  // Trigger news go to the trigger's object and to its body's; the ball itself then hits the post.
  EXPECT_EQ(sensorLog.events, (Events{"trigger Post"}));
  // The trigger's news goes up to the body's object, but the ball's own collision does not go down
  // to the sensor, whose log stays at one entry.
  EXPECT_EQ(rigLog.events, (Events{"trigger Post", "collision Post"}));
  EXPECT_NEAR(sensor.transform().position().z, rig.transform().position().z, 1e-5f);
}

}  // namespace
