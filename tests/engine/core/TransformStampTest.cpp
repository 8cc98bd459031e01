/*
 * Reads a child transform's change stamp, changes something in its family and reads the stamp
 * again. Stamps are compared just for equal or not equal, so their order and size don't matter
 * here. One test walks a table of changes; the other reads the placement between the change and
 * the second stamp.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

// Grandparent / Parent / Child, with an Aunt beside Parent.
struct Family {
  // Members are initialised in this order: the scene must exist before the references into it, and
  // each parent before its children.
  engine::Scene scene;
  engine::Transform& grandparent = scene.createObject("Grandparent").transform();
  engine::Transform& parent = scene.createObject("Parent", &grandparent).transform();
  engine::Transform& child = scene.createObject("Child", &parent).transform();
  engine::Transform& aunt = scene.createObject("Aunt", &grandparent).transform();
};

TEST(TransformStampTest, TheStampChangesExactlyWhenThePlacementMayHave) {
  struct Case {
    const char* name;
    std::function<void(Family&)> change;
    bool childMoves;
  };
  const Case cases[] = {
      {"nothing", [](Family&) {}, false},
      {"own position",
       [](Family& f) {
         f.child.setLocalPosition({1, 0, 0});
       },
       true},
      {"parent rotation",
       [](Family& f) {
         f.parent.setLocalEulerAngles({0, 30, 0});
       },
       true},
      {"grandparent scale",
       [](Family& f) {
         f.grandparent.setLocalScale({2, 2, 2});
       },
       true},
      {"new parent", [](Family& f) { f.child.setParent(&f.aunt); }, true},
      {"a sibling of the parent",
       [](Family& f) {
         f.aunt.setLocalPosition({0, 5, 0});
       },
       false},
      // Changed twice while nobody asked: still shows.
      {"grandparent twice",
       [](Family& f) {
         // A stamp that flipped between two values would be back at its start after these two and
         // fail here.
         f.grandparent.setLocalPosition({0, 1, 0});
         f.grandparent.setLocalPosition({0, 2, 0});
       },
       true},
  };
  for (const Case& c : cases) {
    Family f;
    const auto before = f.child.changeStamp();
    EXPECT_EQ(f.child.changeStamp(), before) << c.name << ": asking changes nothing";
    c.change(f);
    EXPECT_EQ(f.child.changeStamp() != before, c.childMoves) << c.name;
  }
}

TEST(TransformStampTest, AChangeShowsEvenWhenAnotherLookRefreshedThePlacementFirst) {
  Family f;
  const auto seen = f.child.changeStamp();
  f.parent.setLocalPosition({3, 0, 0});
  (void)f.child.position();  // someone else brings the placement up to date
  (void)f.child.localToWorldMatrix();
  // The first stamp was taken before the two reads above, so a change mark that they cleared would
  // go missing here.
  EXPECT_NE(f.child.changeStamp(), seen);
}

}  // namespace
