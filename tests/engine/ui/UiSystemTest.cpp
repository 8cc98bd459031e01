/*
 * Checks how the UI system routes the pointer to buttons and triggers and what it puts in its draw
 * list. Tests queue events on Input, by script or by direct feed, and each frame() then takes up a
 * frame's events and routes them; nothing is clicked before that. The fixture's buttons add their
 * name to clicks, so a test reads both who was clicked and in what order. Drawing is checked by
 * filling a list and comparing its items in screen pixels. Elements that overlap depend on
 * creation order, as a later sibling lies on top.
 */
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace {

using engine::Button;
using engine::GameObject;

class UiSystemTest : public UiFixture {
 protected:
  // A button with an image, counting its clicks under its own name.
  Button& button(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
    // The image comes first because it is what the pointer hits; the Button on the same object
    // then handles the press.
    engine::UiImage& img = image(name, parent, {0.5f, 0.5f}, position, size);
    Button& b = img.gameObject().addComponent<Button>();
    // The name is captured by value, since the parameter is gone by the time the handler runs.
    b.onClick.subscribe([this, name] { clicks.push_back(name); });
    return b;
  }
  // Screen point of a canvas-unit offset from the centre (reference screen: one unit, one pixel).
  static glm::vec2 at(float x, float y) { return {540 + x, 960 + y}; }

  // Runs two frames, so that both the press and the release of the scripted tap have been routed
  // when it returns.
  void tap(glm::vec2 p) {
    input.script().tap(p.x, p.y);
    frame();
    frame();
  }

  // The shared instance, which the base fixture resets before and after each test, so no queued
  // event passes from one test to the next.
  engine::Input& input = engine::Input::instance();
  std::vector<std::string> clicks;
};

TEST_F(UiSystemTest, TheTopmostRaycastTargetTakesThePress) {
  // In offsets from the centre A covers x -100..100 and B -50..150, so 60 lies in both and -90 in
  // A alone.
  Button& a = button("A", nullptr, {0, 0}, {200, 200});
  button("B", nullptr, {50, 0}, {200, 200});
  tap(at(60, 0));   // both overlap here; B is the later sibling, drawn on top
  tap(at(-90, 0));  // only A
  EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));

  clicks.clear();
  // Only the sibling order changes; the same point now goes to A.
  a.transform().setAsLastSibling();
  tap(at(60, 0));
  EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(UiSystemTest, LaterCanvasSortOrderDrawsAndTakesPressesOnTop) {
  GameObject& overlay = scene.createObject("Overlay");
  overlay.addComponent<engine::RectTransform>();
  overlay.addComponent<engine::Canvas>().setSortOrder(5);
  button("Top", &overlay, {0, 0}, {100, 100});
  button("Below", nullptr, {0, 0}, {100, 100});
  // Puts the overlay before the other canvas in the hierarchy, so that only its sort order of 5
  // can bring it on top.
  overlay.transform().setAsFirstSibling();
  tap(at(0, 0));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Top"}));
}

// A way to take the top button out of play and the clicks expected from a tap on it. apply is a
// plain function pointer, so its lambdas cannot capture and must reach everything through the
// button.
struct IgnoreCase {
  const char* how;
  void (*apply)(Button& top);
  std::vector<std::string> clicks;
};

TEST_F(UiSystemTest, InactiveAndDisabledElementsAreIgnored) {
  const IgnoreCase cases[] = {
      {"object inactive", [](Button& t) { t.gameObject().setActive(false); }, {"Under"}},
      {"parent inactive",
       [](Button& t) { t.transform().parent()->gameObject().setActive(false); },
       {"Under"}},
      {"image disabled",
       [](Button& t) { t.gameObject().getComponent<engine::UiImage>()->setEnabled(false); },
       {"Under"}},
      {"not a raycast target",
       [](Button& t) { t.gameObject().getComponent<engine::UiImage>()->setRaycastTarget(false); },
       {"Under"}},
      // The image still covers what is below; with its handler disabled nobody gets the press.
      {"button component disabled", [](Button& t) { t.setEnabled(false); }, {}},
      {"not interactable", [](Button& t) { t.setInteractable(false); }, {}},
  };
  for (const IgnoreCase& c : cases) {
    // Each case starts from an empty canvas. The canvas itself must stay, as the fixture keeps a
    // pointer to it and new elements are made under it.
    scene.forEachObject([&](GameObject& o) {
      if (&o != canvas) scene.destroy(o);
    });
    // destroy() only marks the objects; without this the last case's elements would still be there
    // when the new ones are built.
    scene.flushDestroyed();
    clicks.clear();
    button("Under", nullptr, {0, 0}, {300, 300});
    // The holder has no image and so takes no press itself; it is there to be switched off as the
    // parent.
    GameObject& holder = element("Holder", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300}).gameObject();
    Button& top = button("Top", &holder, {0, 0}, {100, 100});
    c.apply(top);
    tap(at(0, 0));
    EXPECT_EQ(clicks, c.clicks) << c.how;
  }
}

TEST_F(UiSystemTest, AClickNeedsPressAndReleaseOverTheSameButton) {
  button("A", nullptr, {-200, 0}, {200, 200});
  button("B", nullptr, {200, 0}, {200, 200});
  // The buttons cover x -300..-100 and 100..300 from the centre, so the third point, 500 above it,
  // is on neither.
  const glm::vec2 a = at(-200, 0), b = at(200, 0), nowhere = at(0, 500);

  // nextFrame() puts the release into the following frame, hence the two frame() calls. Neither
  // this press, dropped outside, nor the next one, started outside, may click.
  input.script().pointerDown(a.x, a.y).nextFrame().pointerUp(nowhere.x, nowhere.y);
  frame();
  frame();
  input.script().pointerDown(nowhere.x, nowhere.y).nextFrame().pointerUp(a.x, a.y);
  frame();
  frame();
  input.script().pointerDown(a.x, a.y).nextFrame().pointerUp(b.x, b.y);  // released over another button
  frame();
  frame();
  EXPECT_TRUE(clicks.empty());

  // Out and back in before the release still clicks, once.
  input.script()
      .pointerDown(a.x, a.y)
      .nextFrame()
      .pointerMove(nowhere.x, nowhere.y)
      .nextFrame()
      .pointerUp(a.x + 10, a.y);
  // One frame each for the press, the move away and the release back on A.
  for (int i = 0; i < 3; ++i) frame();
  // A press and a release inside one frame are a click too.
  input.feedPointerDown(b.x, b.y);
  // Fed without a frame in between, so one input stage has to route the press and the release in
  // order.
  input.feedPointerUp(b.x, b.y);
  frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));

  // A press the system took away (a cancelled touch, the focus lost), in one frame or over two, clicks
  // nothing, and the next tap clicks again.
  input.feedPointerDown(a.x, a.y);
  input.feedPointerCancel(a.x, a.y);
  frame();
  input.feedPointerDown(b.x, b.y);
  // Routes the press, so B is already held down when the focus goes.
  frame();
  input.feedFocus(false);
  frame();
  // The focus must be back before the tap, which adds the second "B" to the clicks.
  input.feedFocus(true);
  tap(b);
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B", "B"}));
}

// A release counts for the topmost element at that moment. The cover has no Button, yet being a
// later sibling with a raycast target it lies over A and keeps the release from it.
TEST_F(UiSystemTest, ElementsCoveringAButtonAtReleaseStopTheClick) {
  button("A", nullptr, {0, 0}, {200, 200});
  engine::UiImage& cover = image("Cover", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
  // Hidden during the press, so A is the one pressed; shown before the release, it is then what
  // the pointer hits.
  cover.gameObject().setActive(false);
  input.script().pointerDown(at(0, 0).x, at(0, 0).y);
  frame();
  cover.gameObject().setActive(true);  // a panel shown while the finger is down
  input.script().pointerUp(at(0, 0).x, at(0, 0).y);
  frame();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiSystemTest, InteractableIsReadAtPressAndAtRelease) {
  Button& a = button("A", nullptr, {0, 0}, {200, 200});
  const glm::vec2 p = at(0, 0);
  // Two halves that must both fail to click: first the button is off at the press and on at the
  // release, then the other way round. Testing the flag at only one of the two moments would let
  // one of them through.
  a.setInteractable(false);
  input.script().pointerDown(p.x, p.y);
  frame();
  a.setInteractable(true);  // a press it ignored does not click later
  input.script().pointerUp(p.x, p.y);
  frame();
  input.script().pointerDown(p.x, p.y);
  frame();
  a.setInteractable(false);
  input.script().pointerUp(p.x, p.y);
  frame();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiSystemTest, ALabelOverAButtonPassesThePressToIt) {
  Button& b = button("Play", nullptr, {0, 0}, {300, 120});
  // The label reaches x -200..200 while the button's image ends at 150. At 180 only the label is
  // hit, and since it has no handler the press goes up to its parent, the button.
  engine::RectTransform& label = element("Label", &b.gameObject(), {0.5f, 0.5f}, {0, 0}, {400, 100});
  label.gameObject().addComponent<engine::Text>().setRaycastTarget(true);
  tap(at(180, 0));  // on the label, outside the button's own image
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(UiSystemTest, MasksClipPresses) {
  engine::UiImage& viewport = image("Viewport", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
  // The viewport's image takes no presses itself, so a tap that misses the item can fall through
  // to the button below; the mask still clips.
  viewport.setRaycastTarget(false);
  viewport.gameObject().addComponent<engine::RectMask>();
  // Moved behind the viewport, otherwise this later and larger button would take both taps.
  button("Under", nullptr, {0, 0}, {800, 800}).transform().setAsFirstSibling();
  button("Item", &viewport.gameObject(), {0, 0}, {600, 100});
  // The mask ends at x 100 and the item at 300, so 250 is on the item's rectangle but outside the
  // visible part.
  tap(at(250, 0));  // the item reaches here, but the mask cuts it off
  tap(at(50, 0));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "Item"}));
}

// Logs its bound operations with where Input says the pointer is, as a slider reads it.
struct Strip : engine::Component {
  // note() adds to both vectors together, so log[i] and where[i] belong to the same event.
  std::vector<std::string> log;
  std::vector<glm::vec2> where;
  void Enter() { note("Enter"); }
  void Drag() { note("Drag"); }
  void Up() { note("Up"); }
  void note(const char* what) {
    log.push_back(what);
    where.push_back(engine::Input::instance().pointerPosition());
  }
};

TEST_F(UiSystemTest, PointerTriggerGetsDragsAndTheReleaseWhereverThePointerGoes) {
  // Bindings name their operation by a string, so the operations are registered for the type
  // before the bindings below use them.
  engine::Operations::add<Strip>("Enter", &Strip::Enter);
  engine::Operations::add<Strip>("Drag", &Strip::Drag);
  engine::Operations::add<Strip>("Up", &Strip::Up);
  engine::UiImage& img = image("Strip", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 80});
  Strip& strip = img.gameObject().addComponent<Strip>();
  auto& trigger = img.gameObject().addComponent<engine::PointerTrigger>();
  trigger.pressBinding().call(strip, "Enter");
  trigger.dragBinding().call(strip, "Drag");
  trigger.releaseBinding().call(strip, "Up");
  // Subscribers stand beside the bindings on the same trigger; they record the event's own data,
  // which the bound operations do not receive.
  std::vector<glm::vec2> deltas;
  bool releasedOver = true;
  trigger.onDrag.subscribe([&](const engine::PointerEventData& e) { deltas.push_back(e.delta); });
  trigger.onRelease.subscribe([&](const engine::PointerEventData& e) { releasedOver = e.overPressed; });
  button("Other", nullptr, {0, 300}, {400, 100});

  input.script().drag(at(0, 0), at(0, 300), 3);  // ends over the other button
  // One frame for the press, three for the moves of 100 each and one for the release. The strip is
  // only 80 high, so the pointer has left it after the first move, yet the drags go on.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(strip.log, (std::vector<std::string>{"Enter", "Drag", "Drag", "Drag", "Up"}));
  EXPECT_EQ(deltas, (std::vector<glm::vec2>{{0, 100}, {0, 100}, {0, 100}}));
  // The release reaches the strip, which took the press, but overPressed tells it that the pointer
  // is elsewhere. The button under the pointer gets no click because the press did not start
  // there.
  EXPECT_FALSE(releasedOver);
  EXPECT_TRUE(clicks.empty());
  // Five places for five events; the last two are equal, as the release comes where the last move
  // ended.
  const std::vector<glm::vec2> path{at(0, 0), at(0, 100), at(0, 200), at(0, 300), at(0, 300)};
  EXPECT_EQ(strip.where, path);

  // The same flick with all its events in one frame: each handler still reads its own event's place.
  strip.log.clear();
  strip.where.clear();
  deltas.clear();
  // No nextFrame() between these calls, so a single frame takes them all.
  input.script().pointerDown(path[0].x, path[0].y);
  for (int i = 1; i < 4; ++i) input.script().pointerMove(path[i].x, path[i].y);
  input.script().pointerUp(path[4].x, path[4].y);
  frame();
  EXPECT_EQ(strip.log, (std::vector<std::string>{"Enter", "Drag", "Drag", "Drag", "Up"}));
  // Input's position must be moved to each event's place while its handler runs; with only the
  // frame's final position all five entries would be at(0, 300).
  EXPECT_EQ(strip.where, path);
  EXPECT_EQ(deltas, (std::vector<glm::vec2>{{0, 100}, {0, 100}, {0, 100}}));
  EXPECT_EQ(input.pointerPosition(), path[4]) << "after the routing, the frame's position again";
}

TEST_F(UiSystemTest, ButtonTintFollowsItsState) {
  Button& b = button("A", nullptr, {0, 0}, {200, 200});
  auto& img = *b.gameObject().getComponent<engine::UiImage>();
  img.setColor({1, 0, 0, 1});
  const glm::vec2 p = at(0, 0), out = at(0, 500);
  // Before any press the drawn colour is the image's own.
  EXPECT_EQ(img.drawColor(), engine::Color(1, 0, 0, 1));
  input.script()
      .pointerDown(p.x, p.y)
      .nextFrame()
      .pointerMove(out.x, out.y)
      .nextFrame()
      .pointerUp(out.x, out.y);
  frame();
  // The tint is kept apart from the image's colour, which is why the colour is still the same red
  // at the end.
  EXPECT_EQ(img.tint(), b.pressedColor());
  frame();
  EXPECT_EQ(img.tint(), b.normalColor());  // dragged off the button
  // Takes up the release, so the button is at rest before it is switched off.
  frame();
  b.setInteractable(false);
  // Read without a frame: setInteractable changes the tint at once.
  EXPECT_EQ(img.tint(), b.disabledColor());
  EXPECT_EQ(img.color(), engine::Color(1, 0, 0, 1));
}

TEST_F(UiSystemTest, HandlersMayDestroyOrHideUiWhileTheyRun) {
  Button& a = button("A", nullptr, {-200, 0}, {200, 200});
  // The trigger shares the object with the Button, so the press handler hides the very element
  // that is being pressed.
  a.gameObject().addComponent<engine::PointerTrigger>().onPress.subscribe(
      [&](const engine::PointerEventData&) { a.gameObject().setActive(false); });
  Button& b = button("B", nullptr, {200, 0}, {200, 200});
  // Runs in addition to the counting handler that button() subscribed. destroy() only marks the
  // object, so it still exists while the click is being delivered.
  b.onClick.subscribe([&] { scene.destroy(b.gameObject()); });
  tap(at(-200, 0));  // hidden by its own press: neither release nor click reach it
  tap(at(200, 0));
  // Removes B for good, so the third tap finds nothing and "B" stays a single entry.
  scene.flushDestroyed();
  tap(at(200, 0));
  EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

TEST_F(UiSystemTest, ClickByPathRefusesWithAReason) {
  Button& play = button("Play", nullptr, {0, 0}, {200, 100});
  button("Hidden", nullptr, {0, 300}, {200, 100}).gameObject().setActive(false);
  button("Locked", nullptr, {0, -300}, {200, 100}).setInteractable(false);
  // 2000 to the right of the centre, where the screen reaches only 540.
  button("Off", nullptr, {2000, 0}, {200, 100});
  button("Covered", nullptr, {0, 600}, {200, 100});
  // Created after "Covered" with the same centre and twice its size, so it lies over the whole
  // button.
  image("Sheet", nullptr, {0.5f, 0.5f}, {0, 600}, {400, 200});
  element("Plain", nullptr, {0.5f, 0.5f}, {0, -600}, {10, 10});

  struct Case {
    const char* path;
    const char* error;
  };
  const Case cases[] = {
      {"Canvas/Nope", "no object at \"Canvas/Nope\""},
      {"Canvas/Plain", "\"Canvas/Plain\" has no Button"},
      {"Canvas/Hidden", "\"Canvas/Hidden\" is hidden (inactive)"},
      {"Canvas/Locked", "\"Canvas/Locked\" is not interactable"},
      {"Canvas/Off", "\"Canvas/Off\" is off screen"},
      {"Canvas/Covered", "\"Canvas/Covered\" is covered by \"Canvas/Sheet\""},
  };
  for (const Case& c : cases) {
    const auto result = ui().click(c.path);
    EXPECT_FALSE(result.ok) << c.path;
    EXPECT_EQ(result.error, c.error);
  }
  // A disabled Button and one that is not interactable are refused with different reasons.
  play.setEnabled(false);
  EXPECT_EQ(ui().click("Canvas/Play").error, "\"Canvas/Play\": its Button is disabled");
  play.setEnabled(true);

  // Had a refused click queued anything, this frame would route it and leave an entry in clicks.
  frame();
  EXPECT_TRUE(clicks.empty()) << "refused clicks feed nothing";
  ASSERT_TRUE(ui().click("Canvas/Play").ok);
  EXPECT_TRUE(clicks.empty()) << "routed with the next frame";
  frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
  // The one frame has routed the release as well as the press, so the pointer is up again.
  EXPECT_FALSE(input.pointerHeld());
}

TEST_F(UiSystemTest, TheFrameLoopRoutesAtItsInputStage) {
  engine::Time::reset();
  engine::Runtime runtime;
  // Uses its own scene, because the runtime takes ownership of the one it runs. The reference
  // below stays good after the move: moving a unique_ptr hands over the pointer and leaves the
  // object where it is.
  auto owned = std::make_unique<engine::Scene>("Ui");
  engine::Scene& s = *owned;
  // The test supplies only Input's frame edge. It never calls the UI system, so a click can come
  // only from the runtime running the UI's input stage after this hook.
  runtime.onInput = [] { engine::Input::instance().beginFrame(); };
  runtime.setScene(std::move(owned));
  GameObject& c = s.createObject("Canvas");
  c.addComponent<engine::RectTransform>();
  c.addComponent<engine::Canvas>();
  GameObject& o = s.createObject("Fire", &c.transform());
  o.addComponent<engine::RectTransform>().setSizeDelta({300, 300});
  o.addComponent<engine::UiImage>();
  int fired = 0;
  o.addComponent<Button>().onClick.subscribe([&] { ++fired; });

  // The middle of the reference screen, where the 300×300 button lies.
  input.script().tap(540, 960);
  runtime.frame(0.02f);
  runtime.frame(0.02f);
  EXPECT_EQ(fired, 1);
  // Reset at both ends, as the frames run here advance a clock that other tests share.
  engine::Time::reset();
}

TEST_F(UiSystemTest, DrawListFollowsTheHierarchyInScreenPixels) {
  engine::Screen::setSize(540, 960);  // canvas scale 0.5
  engine::UiImage& back = image("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200});
  back.setColor({0, 0, 1, 1});
  back.gameObject().addComponent<engine::RectMask>();
  engine::RectTransform& label = element("Label", &back.gameObject(), {0.5f, 0.5f}, {0, 0}, {300, 100});
  auto& text = label.gameObject().addComponent<engine::Text>();
  text.setText("Level 3");
  text.setFontSize(40);
  // Neither this image, which is fully transparent, nor the hidden one after it may add an item.
  image("Invisible", nullptr, {0.5f, 0.5f}, {0, 0}, {50, 50}).setColor(engine::Color::clear());
  image("Gone", nullptr, {0.5f, 0.5f}, {0, 0}, {50, 50}).gameObject().setActive(false);
  engine::UiImage& dot = image("Dot", nullptr, {0.5f, 0.5f}, {300, 0}, {60, 60});
  dot.setShape(engine::ImageShape::Circle);

  engine::UiDrawList list;
  ui().fill(list);
  using Kind = engine::UiDrawList::Item::Kind;
  const auto& items = list.items();
  // The five are the clip's start, Back, its label, the clip's end and Dot.
  ASSERT_EQ(items.size(), 5u);
  // The clip opens before the masked object's own image and closes after its children, so both are
  // drawn inside it. 400×200 at scale 0.5 is 200×100 around (270, 480), which starts at (170,
  // 430).
  EXPECT_EQ(items[0].kind, Kind::PushClip);
  EXPECT_EQ(items[0].rect, engine::Rect(170, 430, 200, 100));
  EXPECT_EQ(items[1].kind, Kind::Rect);
  EXPECT_EQ(items[1].color, engine::Color(0, 0, 1, 1));
  EXPECT_EQ(items[1].sprite, nullptr);
  // An item's rectangle is in its own space, and its transform takes it to the screen. The third
  // coordinate is 1 so that the transform's translation counts.
  auto onScreen = [](const engine::UiDrawList::Item& item, glm::vec2 p) {
    return glm::vec2(item.transform * glm::vec3(p, 1.0f));
  };
  EXPECT_EQ(onScreen(items[1], items[1].rect.min()), glm::vec2(170, 430));
  EXPECT_EQ(onScreen(items[1], items[1].rect.max()), glm::vec2(370, 530));
  EXPECT_EQ(items[2].kind, Kind::Text);
  EXPECT_EQ(items[2].text, "Level 3");
  // Text is given in pixels already: font size 40 × 0.5 = 20 and the box 300×100 × 0.5 = 150×50.
  EXPECT_FLOAT_EQ(items[2].fontSize, 20.0f);
  EXPECT_EQ(items[2].rect.size(), glm::vec2(150, 50));
  EXPECT_EQ(items[3].kind, Kind::PopClip);
  EXPECT_EQ(items[4].kind, Kind::Rect);
  ASSERT_NE(items[4].sprite, nullptr);
  // The circle is made at its size on screen, 60 × 0.5 = 30, not in canvas units.
  EXPECT_EQ(items[4].sprite->rect().size(), glm::vec2(30, 30));
}

// A path drawn between elements: a line under a canvas takes its object's local space and the canvas scale,
// and draws in hierarchy order between its neighbours.
TEST_F(UiSystemTest, ALineUnderACanvasDrawsInItsObjectsSpaceAtTheCanvasScale) {
  engine::Screen::setSize(540, 960);  // canvas scale 0.5
  engine::RectTransform& board = element("Board", nullptr, {0.5f, 0.5f}, {100, 0}, {600, 600});
  engine::RectTransform& path = element("Path", &board.gameObject(), {0.5f, 0.5f}, {0, 0}, {600, 600});
  auto& line = path.gameObject().addComponent<engine::LineRenderer>();
  line.width = 8;
  line.color = {1, 1, 1, 0.5f};
  line.setPositions({{0, 0, 0}, {200, 0, 0}, {200, 100, 0}});
  image("Point", &board.gameObject(), {0.5f, 0.5f}, {200, 100}, {40, 40});

  engine::UiDrawList list;
  ui().fill(list);
  using Kind = engine::UiDrawList::Item::Kind;
  const auto& items = list.items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, Kind::Line) << "under the point drawn after it";
  // The path's centre is at ((540 + 100) × 0.5, 960 × 0.5) = (320, 480). The points are offsets
  // from it at half size: 200 gives 100 pixels and 100 gives 50.
  const std::vector<glm::vec2> expected = {{320, 480}, {420, 480}, {420, 530}};
  EXPECT_EQ(items[0].points, expected);
  // The width is scaled like the points, 8 × 0.5.
  EXPECT_FLOAT_EQ(items[0].width, 4.0f);
  EXPECT_EQ(items[0].color, engine::Color(1, 1, 1, 0.5f));
  EXPECT_EQ(items[1].kind, Kind::Rect);

  // Only the image "Point" is left to draw.
  line.setPositionCount(1);
  list.clear();
  ui().fill(list);
  ASSERT_EQ(list.items().size(), 1u) << "one point is no line";
  // Back to three points, so that the hidden object is the only reason for the line to be missing.
  // The list is cleared before each fill to count that fill alone.
  line.setPositionCount(3);
  path.gameObject().setActive(false);
  list.clear();
  ui().fill(list);
  EXPECT_EQ(list.items().size(), 1u) << "a hidden path draws nothing";
}

}  // namespace

namespace {

// Writes a draw list as text, one line per item, so two lists can be compared and a difference
// read. The corner goes through the item's transform, so a moved element shows even when its own
// rectangle is unchanged. Of the colour only red is written, and sprites and line points are left
// out, so differences in those do not show.
std::string describe(const engine::UiDrawList& list) {
  std::string out;
  for (const engine::UiDrawList::Item& item : list.items()) {
    const glm::vec3 corner = item.transform * glm::vec3(item.rect.min(), 1.0f);
    out += std::to_string(static_cast<int>(item.kind)) + " " + item.text + " " + std::to_string(corner.x) +
           "," + std::to_string(corner.y) + " " + std::to_string(item.rect.width) + "x" +
           std::to_string(item.rect.height) + " " + std::to_string(item.color.r) + "\n";
  }
  return out;
}

// The system keeps its walk of the canvases between frames; after each change its draw list, and what a
// press hits, must be what a system meeting the scene for the first time finds.
TEST_F(UiSystemTest, AKeptWalkFollowsEveryChangeOfTheUi) {
  engine::UiImage& panel = image("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 400});
  panel.gameObject().addComponent<engine::RectMask>();
  // Reaches from 150 to 350 while the mask ends at 300, so the probe at 250 is on the visible
  // part.
  engine::UiImage& inside = image("Inside", &panel.gameObject(), {0.5f, 0.5f}, {250, 0}, {200, 100});
  auto& row = element("Row", nullptr, {0.5f, 0.5f}, {0, -600}, {900, 100});
  auto& group = row.gameObject().addComponent<engine::HorizontalLayoutGroup>();
  group.setSpacing(10);
  for (const char* name : {"A", "B", "C"}) image(name, &row.gameObject(), {0.5f, 0.5f}, {0, 0}, {80, 80});
  auto& label = element("Label", nullptr, {0.5f, 1.0f}, {0, -100}, {500, 80}).gameObject();
  label.addComponent<engine::Text>().setText("Level 3");
  GameObject& other = scene.createObject("Other");
  other.addComponent<engine::RectTransform>();
  engine::Canvas& second = other.addComponent<engine::Canvas>();
  // Lies over the panel's left part, where both canvases can take a press; the probe at -250
  // therefore tells which canvas is on top.
  image("Top", &other, {0.5f, 0.5f}, {-250, 0}, {100, 100});
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on one another: each starts from what the last one left, and none is undone
  // unless a later step does it. Order matters, as "inside" may not be used after the step that
  // destroys it.
  const std::vector<Step> steps = {
      {"as built", [] {}},
      {"panel hidden", [&] { panel.gameObject().setActive(false); }},
      {"panel shown", [&] { panel.gameObject().setActive(true); }},
      {"image off", [&] { inside.setEnabled(false); }},
      {"image on", [&] { inside.setEnabled(true); }},
      {"mask off", [&] { panel.gameObject().getComponent<engine::RectMask>()->setEnabled(false); }},
      {"mask on", [&] { panel.gameObject().getComponent<engine::RectMask>()->setEnabled(true); }},
      {"row item hidden", [&] { row.transform().child(1)->gameObject().setActive(false); }},
      {"row item added",
       [&] {
         image("D", &row.gameObject(), {0.5f, 0.5f}, {0, 0}, {120, 80});
       }},
      {"row reordered", [&] { row.transform().child(0)->setAsLastSibling(); }},
      {"group spacing", [&] { group.setSpacing(30); }},
      {"moved into the mask", [&] { label.transform().setParent(&panel.transform(), false); }},
      {"moved by its transform",
       [&] {
         // Goes past the RectTransform's setters, so the walk has to notice a change made on the
         // plain transform.
         label.transform().setLocalPosition({40, 20, 0});
       }},
      {"resized",
       [&] {
         label.getComponent<engine::RectTransform>()->setSizeDelta({300, 60});
       }},
      {"text changed", [&] { label.getComponent<engine::Text>()->setText("Level 4"); }},
      {"canvases reordered", [&] { second.setSortOrder(-1); }},
      {"canvas off", [&] { second.setEnabled(false); }},
      {"canvas on", [&] { second.setEnabled(true); }},
      {"screen resized", [] { engine::Screen::setSize(540, 1200); }},
      {"object destroyed",
       [&] {
         scene.destroy(inside.gameObject());
         // Flushed within the step, so the object is really gone when the kept walk is next used.
         scene.flushDestroyed();
       }},
      {"marked for destroying", [&] { scene.destroy(row.transform().child(0)->gameObject()); }},
  };
  for (const Step& step : steps) {
    step.change();
    // Gives the kept system the same input stage as in a running program before it is asked for
    // anything.
    frame();
    engine::UiDrawList kept, fresh;
    // Filled before the new system exists, so nothing the new one lays out in the shared scene can
    // help the kept one.
    ui().fill(kept);
    // A new system for each step has no earlier walk to rely on, which makes its list the
    // reference.
    engine::UiSystem first(scene);
    first.fill(fresh);
    EXPECT_EQ(describe(kept), describe(fresh)) << step.what;
    // Fixed screen points at the panel, its two sides and the row. After the screen is resized
    // they fall on other parts of the canvas, but both systems are still asked about the same
    // pixels.
    for (const glm::vec2 p : {at(0, 0), at(250, 0), at(-250, 0), at(0, -600), at(-400, -600)})
      EXPECT_EQ(ui().pressTargetAt(p), first.pressTargetAt(p)) << step.what;
  }
}

}  // namespace
