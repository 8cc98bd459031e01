/*
 * Tests a clip on its own, without an animator or a scene: reading a track's value at a given
 * time, and listing what is wrong with a clip. Clips are built in code through addTrack and
 * addEvent, and problems() returns pairs of a field path and an explanation.
 */
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(AnimationClipTest, SamplesLinearlyAndHoldsBeyondTheKeys) {
  engine::AnimationClip clip;
  clip.addTrack("", engine::AnimationClip::Property::LocalPosition, {{0.5f, {0, 0, 0}}, {1.5f, {4, 0, -2}}});
  struct Case {
    float time;
    glm::vec3 expected;
  };
  for (const Case& c : {Case{0.0f, {0, 0, 0}}, Case{0.5f, {0, 0, 0}}, Case{1.0f, {2, 0, -1}},
                        Case{1.5f, {4, 0, -2}}, Case{9.0f, {4, 0, -2}}}) {
    SCOPED_TRACE(c.time);
    // The comparison can be exact, because time 1.0 lies halfway between the keys and gives (2, 0,
    // -1) without rounding.
    EXPECT_EQ(clip.sample(0, c.time), c.expected);
  }
}

TEST(AnimationClipTest, ProblemsNameTheField) {
  struct Case {
    const char* what;
    std::function<void(engine::AnimationClip&)> spoil;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {"order",
       [](auto& c) {
         c.addTrack("Arm", {}, {{0, {}}});
         // Two keys at the same time are allowed; the one at 0.1 is out of order, hence index 3.
         c.addTrack("Leg", {}, {{0, {}}, {0.5f, {}}, {0.5f, {}}, {0.1f, {}}});
       },
       "tracks[1].keys[3]"},
      {"event time",
       [](auto& c) {
         c.addEvent(0.5f, "Ping");
         c.addEvent(3.0f, "Ping");
       },
       "events[1].time"},
      {"event before the start", [](auto& c) { c.addEvent(-0.1f, "Ping"); }, "events[0].time"},
      {"negative duration", [](auto& c) { c.duration = -1.0f; }, "duration"},
      {"loop",
       [](auto& c) {
         c.loop = true;
         c.duration = 0.0f;
       },
       "duration"},
  };
  engine::AnimationClip sound;
  sound.addTrack("Arm", engine::AnimationClip::Property::LocalEulerAngles, {{0, {}}, {1, {0, 90, 0}}});
  sound.addEvent(0.5f, "Ping");
  EXPECT_TRUE(sound.problems().empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::AnimationClip clip;
    c.spoil(clip);
    const auto problems = clip.problems();
    // One mistake must give one entry, with no follow-up reports.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].first, c.mentions) << problems[0].second;
  }
}

}  // namespace
