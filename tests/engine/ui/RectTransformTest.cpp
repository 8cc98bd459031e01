/*
 * Checks how anchors, pivot, size delta and anchored position become rectangles on the canvas and
 * on the screen, and how they stay in step with the plain transform. Elements come from the
 * fixture's element() and are then adjusted. A change of the screen size is followed by layout()
 * before anything is read, while changes to a transform or a size are read back at once. Local
 * positions count from the parent's centre here, as the parents keep a centred pivot.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

class RectTransformTest : public UiFixture {};

// An element's anchors and offsets with the rectangle expected in two windows. The size is the
// anchor span plus sizeDelta, so stretching over 1080 with -80 gives 1000. Top-right corner: the
// pivot lands at (1060, 1890), and taking off 200×100 leaves (860, 1790).
struct AnchorCase {
  const char* what;
  glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  engine::Rect at1080x1920;  // screen pixels
  engine::Rect at540x1200;   // scale 0.5, canvas 1080×2400
};

TEST_F(RectTransformTest, AnchorsAgainstTheCanvasAtTwoWindowSizes) {
  const AnchorCase cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {440, 910, 200, 100},
       {220, 575, 100, 50}},
      {"top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-20, -30},
       {200, 100},
       {860, 1790, 200, 100},
       {430, 1135, 100, 50}},
      {"bottom-left, pivot at its corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {50, 60},
       {10, 20, 50, 60},
       {5, 10, 25, 30}},
      {"stretched full width, 100 high at the top",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 0},
       {0, 100},
       {0, 1820, 1080, 100},
       {0, 1150, 540, 50}},
      {"stretched over all with a 40 margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-80, -80},
       {40, 40, 1000, 1840},
       {20, 20, 500, 1160}},
  };
  for (const AnchorCase& c : cases) {
    engine::RectTransform& r = element(c.what, nullptr, c.anchorMin, {0, 0}, {0, 0});
    r.setAnchors(c.anchorMin, c.anchorMax);
    r.setPivot(c.pivot);
    r.setSizeDelta(c.sizeDelta);
    r.setAnchoredPosition(c.position);

    // Set again for each case, because the case before left the window at 540×1200.
    engine::Screen::setSize(1080, 1920);
    ui().layout();
    EXPECT_EQ(r.screenRect(), c.at1080x1920) << c.what;
    // At scale 1 canvas units and pixels coincide, so one expected rectangle serves both.
    EXPECT_EQ(r.canvasRect(), c.at1080x1920) << c.what;

    engine::Screen::setSize(540, 1200);
    ui().layout();
    EXPECT_EQ(r.screenRect(), c.at540x1200) << c.what;
    const engine::Rect inCanvas = r.canvasRect();
    EXPECT_EQ(inCanvas.size(), c.at540x1200.size() * 2.0f) << c.what;
    EXPECT_EQ(r.anchoredPosition(), c.position) << c.what << ": anchored position survives the resize";
  }
}

TEST_F(RectTransformTest, ChildLaysOutInsideItsParentWithScaleAndRotation) {
  engine::RectTransform& panel = element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200});
  engine::RectTransform& child = element("Child", &panel.gameObject(), {1, 0}, {0, 0}, {100, 50});
  child.setPivot({1, 0});
  ui().layout();
  // The panel covers 340..740 by 860..1060, and the child's lower-right corner is pinned to the
  // panel's at (740, 860).
  EXPECT_EQ(child.screenRect(), engine::Rect(640, 860, 100, 50));

  panel.transform().setLocalScale({2, 2, 1});
  // Doubling about the panel's centre takes that corner to (940, 760) and the child to 200×100. No
  // layout runs in between.
  EXPECT_EQ(child.screenRect(), engine::Rect(540 + 400 - 200, 960 - 200, 200, 100));

  // A quarter turn: the child's local x runs up the screen.
  panel.transform().setLocalScale({1, 1, 1});
  panel.transform().setLocalEulerAngles({0, 0, 90});
  const engine::Rect turned = child.screenRect();
  // A point (x, y) from the panel's centre turns to (-y, x), so the child's box 100..200 by
  // -100..-50 becomes 50..100 by 100..200.
  EXPECT_NEAR(turned.x, 540 + 50, 1e-3f);
  EXPECT_NEAR(turned.width, 50, 1e-3f);
  EXPECT_NEAR(turned.height, 100, 1e-3f);
  const glm::vec2 corner = child.screenCorners()[0];  // the child's lower-left, turned
  EXPECT_NEAR(corner.x, 540 + 100, 1e-3f);
  EXPECT_NEAR(corner.y, 960 + 200 - 100, 1e-3f);
  EXPECT_TRUE(child.containsScreenPoint({540 + 75, 960 + 150}));
  EXPECT_FALSE(child.containsScreenPoint({540 + 150, 960 + 150}));
}

TEST_F(RectTransformTest, MovesThroughTheTransformBecomeTheAnchoredPosition) {
  engine::RectTransform& strip = element("Strip", nullptr, {1, 0}, {-100, 50}, {200, 40});
  // The anchor is the canvas's lower-right corner, (540, -960) from the centre: 540 - 100 = 440
  // and -960 + 50 = -910.
  EXPECT_EQ(strip.transform().localPosition(), glm::vec3(440, -910, 0));
  strip.transform().setLocalPosition({400, -910, 3});
  EXPECT_EQ(strip.anchoredPosition(), glm::vec2(-140, 50));
  engine::Screen::setSize(540, 1200);  // canvas 1080×2400: the anchor moves, the offset stays
  ui().layout();
  EXPECT_EQ(strip.anchoredPosition(), glm::vec2(-140, 50));
  // The anchor has gone down to (540, -1200), so y is -1200 + 50 = -1150. Anchoring works on x and
  // y only, and z keeps its 3.
  EXPECT_EQ(strip.transform().localPosition(), glm::vec3(400, -1150, 3));
}

TEST_F(RectTransformTest, DataWithoutAnAnchoredPositionKeepsTheTransformPosition) {
  // As a loader builds it: fields written before the scene begins, then inject.
  engine::Scene loaded;
  engine::GameObject* c = nullptr;
  engine::RectTransform* fromTransform = nullptr;
  engine::RectTransform* fromAnchors = nullptr;
  {
    engine::Scene::BuildScope scope(loaded);
    c = &loaded.createObject("Canvas");
    c->addComponent<engine::RectTransform>();
    c->addComponent<engine::Canvas>();
    engine::GameObject& a = loaded.createObject("A", &c->transform());
    a.transform().setLocalPosition({30, 40, 0});
    fromTransform = &a.addComponent<engine::RectTransform>();
    engine::GameObject& b = loaded.createObject("B", &c->transform());
    b.transform().setLocalPosition({30, 40, 0});
    fromAnchors = &b.addComponent<engine::RectTransform>();
    fromAnchors->setAnchoredPosition({5, 6});
  }
  // Here the two positions are reconciled: A never had an anchored position, so its transform's
  // counts, while B's anchored position overrides its transform's.
  loaded.begin();
  EXPECT_EQ(fromTransform->transform().localPosition(), glm::vec3(30, 40, 0));
  EXPECT_EQ(fromTransform->anchoredPosition(), glm::vec2(30, 40));
  EXPECT_EQ(fromAnchors->transform().localPosition(), glm::vec3(5, 6, 0));
}

TEST_F(RectTransformTest, SetSizeKeepsTheAnchors) {
  engine::RectTransform& bar = element("Bar", nullptr, {0, 0}, {0, 0}, {0, 0});
  bar.setAnchors({0.25f, 0.5f}, {0.75f, 0.5f});  // spans half the canvas width
  bar.setSize(0, 300);
  bar.setSize(1, 80);
  // The anchors lie 0.5 × 1080 = 540 apart in x, so a width of 300 needs a delta of -240. In y
  // they coincide, and the delta is the height itself.
  EXPECT_EQ(bar.sizeDelta(), glm::vec2(300 - 540, 80));
  EXPECT_EQ(bar.size(), glm::vec2(300, 80));
  EXPECT_EQ(bar.anchorMin(), glm::vec2(0.25f, 0.5f));
}

}  // namespace
