/*
 * Drives an animator frame by frame and checks its states, events, tracks and variants. Events
 * call named operations on the components of the animator's object, and those components append to
 * a shared log of calls, which the tests compare with the expected order and times. The fixture
 * builds one object with a child chain Arm/Hand, a looping Idle state and a one-shot Shoot state,
 * then hands the scene to the runtime. Some handlers act back on the animator or destroy its
 * object while an event is being delivered.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

using engine::AnimationClip;

// One entry of the log shared by the components, so the order of calls across different components
// can be checked.
struct Call {
  std::string what;
  float at;  // animator time when called
};

// Stands in for the game's components that animation events call.
struct Gunner : engine::Component {
  // The animator and the log must both be set before the first event, as note() uses them without
  // a check.
  engine::Animator* animator = nullptr;
  std::vector<Call>* calls = nullptr;
  // If not empty, OnShoot plays this state from inside the event. The call is noted first, because
  // play() sets the state time back to 0 and the log would lose the event's time.
  std::string playOnShoot;
  void note(const std::string& what) { calls->push_back({what, animator->stateTime()}); }
  void TakeBullet() { note("TakeBullet"); }
  void DropBullet() { note("DropBullet"); }
  void OnShoot() {
    note("OnShoot");
    if (!playOnShoot.empty()) animator->play(playOnShoot);
  }
  void Say(std::string text) { note("Say:" + text); }
};
struct Sound : engine::Component {
  std::vector<Call>* calls = nullptr;
  void OnShoot() { calls->push_back({"Sound.OnShoot", 0}); }
};
// Offers no operation at all, so an event must pass over it without harm.
struct Bystander : engine::Component {};

struct Ev {
  float time;
  std::string operation;
  std::string arg = {};
};

// Passes the events on in the order given, unsorted, so a test can hand them over in any order.
AnimationClip clip(std::string name, float duration, bool loop, const std::vector<Ev>& events = {}) {
  AnimationClip c;
  c.name = std::move(name);
  c.duration = duration;
  c.loop = loop;
  for (const Ev& e : events) c.addEvent(e.time, e.operation, e.arg);
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::reset();
    engine::Operations::add<Gunner>("TakeBullet", &Gunner::TakeBullet);
    engine::Operations::add<Gunner>("DropBullet", &Gunner::DropBullet);
    engine::Operations::add<Gunner>("OnShoot", &Gunner::OnShoot);
    engine::Operations::add<Gunner>("Say", &Gunner::Say);
    engine::Operations::add<Sound>("OnShoot", &Sound::OnShoot);

    auto scene = std::make_unique<engine::Scene>();
    engine::GameObject& body = scene->createObject("Gunner");
    // Reads from the inside out: Arm is created under the body, Hand under Arm, and the transform
    // of Hand is kept.
    hand =
        &scene->createObject("Hand", &scene->createObject("Arm", &body.transform()).transform()).transform();
    animator = &body.addComponent<engine::Animator>();
    gunner = &body.addComponent<Gunner>();
    gunner->animator = animator;
    gunner->calls = &calls;
    // Added first and no default is named, so this is the state the animator starts in.
    animator->addState("Idle", clip("idle", 1.0f, true));
    // Listed out of time order on purpose: data need not sort them.
    animator->addState(
        "Shoot", clip("shoot", 2.0f, false, {{1.0f, "DropBullet"}, {0.4f, "TakeBullet"}, {1.5f, "OnShoot"}}));
    // Ownership moves to the runtime, but the objects stay where they are, so the raw pointers
    // taken above remain valid.
    rt.setScene(std::move(scene));
  }
  void TearDown() override { engine::Time::reset(); }
  // The small margin absorbs rounding in the summed steps. Without it, a sum that ends just below
  // the target would run one frame too many and could fire the next event early.
  void advance(float seconds, float step = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) rt.frame(step);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.what);
    return out;
  }

  engine::Runtime rt;
  engine::Animator* animator = nullptr;
  Gunner* gunner = nullptr;
  engine::Transform* hand = nullptr;
  std::vector<Call> calls;
};

TEST_F(AnimatorTest, StartsInTheFirstStateWhenNoDefaultIsNamed) {
  EXPECT_EQ(animator->currentState(), "Idle");
  advance(0.5f);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, AOneShotClipKeepsTheSceneMovingUntilItEndsAndALoopDoesNot) {
  advance(0.3f);
  EXPECT_FALSE(rt.scene()->moving()) << "an idle loop is ambient";
  animator->play("Shoot");
  // Shoot lasts 2 s, so 1.9 s is still inside it and the next 0.2 s pass its end.
  advance(1.9f);
  EXPECT_TRUE(rt.scene()->moving());
  advance(0.2f);
  EXPECT_FALSE(rt.scene()->moving()) << "held at its end";
  animator->play("Shoot");
  animator->setEnabled(false);
  EXPECT_FALSE(rt.scene()->moving()) << "a disabled animator holds its pose";
}

TEST_F(AnimatorTest, EventsFireOncePerPlayAtTheirTimeAndCallTheNamedOperation) {
  animator->play("Shoot");
  // Stops between the events at 1.0 and 1.5, so the single frame that follows must deliver exactly
  // the last one.
  advance(1.4f);
  EXPECT_EQ(names(), (std::vector<std::string>{"TakeBullet", "DropBullet"}));
  advance(0.1f);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].what, "OnShoot");
  for (const Call& c : calls) EXPECT_GE(c.at, 0.0f);
  EXPECT_NEAR(calls[0].at, 0.4f, 1e-4f);
  EXPECT_NEAR(calls[2].at, 1.5f, 1e-4f);

  advance(3.0f);  // past the end: the clip holds, nothing fires again
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);

  animator->play("Shoot");  // a new play fires them again
  advance(2.0f);
  EXPECT_EQ(calls.size(), 6u);
}

TEST_F(AnimatorTest, AFrameThatJumpsOverEventsFiresEachOnceInOrder) {
  animator->play("Shoot");
  rt.frame(0.3f);
  rt.frame(0.3f);
  EXPECT_EQ(names(), (std::vector<std::string>{"TakeBullet"}));
  // Starting from 0.6 s the frames end near 0.93, 1.27 and 1.6. DropBullet falls inside the
  // second, yet its handler must see 1.0 and not the frame's end of 1.27.
  for (int i = 0; i < 3; ++i) rt.frame(1.0f / 3.0f);  // the longest frame the engine takes
  EXPECT_EQ(names(), (std::vector<std::string>{"TakeBullet", "DropBullet", "OnShoot"}));
  EXPECT_NEAR(calls[1].at, 1.0f, 1e-4f);  // the handler sees the event's own time
}

TEST_F(AnimatorTest, PlayRestartsTheCurrentState) {
  animator->play("Shoot");
  advance(0.5f);
  animator->play("Shoot");
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
  // The second play reaches 0.5 s, so TakeBullet at 0.4 fires again. Had the time run on to 1.0,
  // DropBullet would have been logged instead.
  advance(0.5f);
  EXPECT_EQ(names(), (std::vector<std::string>{"TakeBullet", "TakeBullet"}));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOncePerLoop) {
  struct Case {
    float duration;
    float step;
    int frames;
    // Expected counts. In the first case 19 frames of 0.1 make 1.9 s of a 0.5 s loop: starts at 0,
    // 0.5, 1.0 and 1.5 (4), middles at 0.25, 0.75, 1.25 and 1.75 (4), ends at 0.5, 1.0 and 1.5
    // (3).
    int starts, middles, ends;
  };
  // Events at the start, the middle and the very end of the loop; several loops may pass in one frame.
  for (const Case& c :
       {Case{0.5f, 0.1f, 19, 4, 4, 3}, Case{0.11f, 0.3f, 3, 9, 8, 8}, Case{1.0f, 1.0f / 3.0f, 8, 3, 3, 2}}) {
    SCOPED_TRACE(c.duration);
    calls.clear();
    // Adding a state under a name already in use replaces it, so each case plays its own Walk.
    animator->addState(
        "Walk", clip("walk", c.duration, true,
                     {{0.0f, "Say", "step"}, {c.duration / 2, "TakeBullet"}, {c.duration, "DropBullet"}}));
    animator->play("Walk");
    for (int i = 0; i < c.frames; ++i) rt.frame(c.step);
    int starts = 0, middles = 0, ends = 0;
    for (const Call& call : calls) {
      starts += call.what == "Say:step";
      middles += call.what == "TakeBullet";
      ends += call.what == "DropBullet";
    }
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(middles, c.middles);
    EXPECT_EQ(ends, c.ends);
    // For a loop the normalized time keeps growing, and its whole part is the number of finished
    // loops.
    EXPECT_EQ(static_cast<int>(animator->normalizedTime()), c.ends);
  }
}

TEST_F(AnimatorTest, EventReachesEveryComponentOfTheObjectThatOffersIt) {
  // Added after Gunner, and the log below expects its call after Gunner's for the same event.
  auto& sound = animator->gameObject().addComponent<Sound>();
  sound.calls = &calls;
  animator->gameObject().addComponent<Bystander>();
  animator->play("Shoot");
  advance(2.0f);
  EXPECT_EQ(names(), (std::vector<std::string>{"TakeBullet", "DropBullet", "OnShoot", "Sound.OnShoot"}));
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldClipsEvents) {
  animator->addState("Recoil", clip("recoil", 1.0f, false, {{0.0f, "Say", "recoil"}}));
  animator->addState("Shoot", clip("shoot", 1.0f, false, {{0.2f, "OnShoot"}, {0.25f, "DropBullet"}}));
  gunner->playOnShoot = "Recoil";
  animator->play("Shoot");
  // The frame spans both events of Shoot. OnShoot at 0.2 switches to Recoil, so DropBullet at 0.25
  // must be dropped. Recoil's own event at time 0 waits for the next frame.
  rt.frame(0.3f);
  EXPECT_EQ(names(), (std::vector<std::string>{"OnShoot"}));
  EXPECT_EQ(animator->currentState(), "Recoil");
  rt.frame(0.1f);
  EXPECT_EQ(names(), (std::vector<std::string>{"OnShoot", "Say:recoil"}));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsTimeAndFiresNothing) {
  animator->play("Shoot");
  advance(0.3f);
  animator->setEnabled(false);
  advance(2.0f);
  EXPECT_TRUE(calls.empty());
  EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-4f);
  animator->setEnabled(true);
  // Time resumes from 0.3 and reaches 0.4, which fires TakeBullet. Had the 2 s spent disabled
  // counted, the clip would already be over.
  advance(0.1f);
  EXPECT_EQ(names(), (std::vector<std::string>{"TakeBullet"}));
}

TEST_F(AnimatorTest, UnknownStateKeepsTheCurrentOne) {
  animator->play("Shoot");
  advance(0.2f);
  animator->play("Dance");
  EXPECT_EQ(animator->currentState(), "Shoot");
  EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, TracksMoveAndTurnObjectsUnderTheAnimator) {
  AnimationClip reach = clip("reach", 1.0f, false);
  // Paths are relative to the animator's object. Halfway through, Hand is at (0, 1, 2) and Arm is
  // turned by 45 degrees; the turn does not show in Hand's local position.
  reach.addTrack("Arm/Hand", AnimationClip::Property::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 4}}});
  reach.addTrack("Arm", AnimationClip::Property::LocalEulerAngles, {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}});
  reach.addTrack("Arm/Missing", AnimationClip::Property::LocalPosition,
                 {{0.0f, {1, 1, 1}}});  // warned, skipped
  animator->addState("Reach", reach);
  animator->play("Reach");
  advance(0.5f);
  EXPECT_NEAR(hand->localPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(hand->localPosition().z, 2.0f, 1e-4f);
  EXPECT_NEAR(hand->parent()->localEulerAngles().y, 45.0f, 1e-3f);
  advance(1.0f);
  EXPECT_NEAR(hand->localPosition().z, 4.0f, 1e-4f);
}

TEST_F(AnimatorTest, IntegerParameterPicksTheVariant) {
  AnimationClip stand = clip("stand", 1.0f, true);
  stand.addTrack("Arm/Hand", AnimationClip::Property::LocalPosition, {{0.0f, {0, 0, 0}}});
  animator->addState("Stand", stand, "AnimationIndex");
  for (int v : {1, 2}) {
    AnimationClip c = clip("stand" + std::to_string(v), 2.0f, true, {{0.1f, "Say", std::to_string(v)}});
    // The x position equals the variant's number, so the position of Hand tells which clip is
    // being applied.
    c.addTrack("Arm/Hand", AnimationClip::Property::LocalPosition, {{0.0f, {float(v), 0, 0}}});
    animator->addVariant("Stand", v, c);
  }

  animator->setInteger("AnimationIndex", 2);
  animator->play("Stand");
  advance(0.2f);
  EXPECT_EQ(animator->currentClip()->name, "stand2");
  EXPECT_FLOAT_EQ(hand->localPosition().x, 2.0f);
  EXPECT_EQ(names(), (std::vector<std::string>{"Say:2"}));

  // A change while playing goes on with the other clip at the same normalized time.
  animator->setInteger("AnimationIndex", 1);
  EXPECT_EQ(animator->currentClip()->name, "stand1");
  // 0.2 s of a 2 s clip is 0.1 of its length, and that share is carried over to the other clip.
  EXPECT_NEAR(animator->normalizedTime(), 0.1f, 1e-4f);
  advance(0.1f);
  EXPECT_FLOAT_EQ(hand->localPosition().x, 1.0f);
  EXPECT_EQ(calls.size(), 1u);  // the event before that point counts as fired

  animator->setInteger("AnimationIndex", 7);  // no such variant: the state's own clip
  EXPECT_EQ(animator->currentClip()->name, "stand");
  EXPECT_EQ(animator->integer("AnimationIndex"), 7);
  EXPECT_EQ(animator->integer("Unset"), 0);
}

TEST_F(AnimatorTest, AnimatorWhoseObjectIsDestroyedInAnEventStops) {
  animator->addState("Die", clip("die", 1.0f, false, {{0.1f, "OnShoot"}, {0.2f, "DropBullet"}}));
  auto& host = animator->gameObject();
  gunner->playOnShoot.clear();
  animator->play("Die");
  struct Killer : engine::Component {
    // Destroys the object while the animator is still delivering the event to its components.
    void OnShoot() { scene().destroy(gameObject()); }
  };
  engine::Operations::add<Killer>("OnShoot", &Killer::OnShoot);
  host.addComponent<Killer>();
  // The frame covers both events, but the object is destroyed at 0.1, so DropBullet at 0.2 must
  // not follow.
  rt.frame(0.3f);
  EXPECT_EQ(names(), (std::vector<std::string>{"OnShoot"}));
  // Later frames must run without the animator. The fixture's animator and gunner pointers may no
  // longer be valid here, so the scene is asked by name.
  for (int i = 0; i < 3; ++i) rt.frame(0.3f);
  EXPECT_EQ(rt.scene()->find("Gunner"), nullptr);
}

}  // namespace
