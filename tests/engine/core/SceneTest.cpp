/*
 * Follows a scene through its life: creation callbacks, per-frame passes, lookup by path,
 * transforms, destruction, the move of kept objects into the next scene, and a start spread over
 * several frames. Small components append to global logs that are compared as a whole, so a
 * missing, extra or misplaced call fails alike. The logs are shared within the process, so they
 * are cleared before use. Tests of creation alone begin a bare Scene, while those that need frames
 * give it to a Runtime, which owns it from then on.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <string>
#include <vector>

#include "engine/core/Installer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

// Global, because entries must outlive the components that write them, down to their OnDestroy.
std::vector<std::string> g_log;

struct Probe : engine::Component {
  std::string tag;
  explicit Probe(std::string t = "") : tag(std::move(t)) {}
  void Awake() override { g_log.push_back(tag + ".Awake"); }
  void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
  void Start() override { g_log.push_back(tag + ".Start"); }
  void Update() override { g_log.push_back(tag + ".Update"); }
  void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};
// Behaves exactly like its base. It exists because execution order is set per type, so a different
// order needs a different type.
struct Early : Probe {
  using Probe::Probe;
};
struct Late : Probe {
  using Probe::Probe;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    // Engine time is shared by the whole process, so it is reset on both sides of a test.
    engine::Time::reset();
  }
  void TearDown() override { engine::Time::reset(); }
};

TEST_F(SceneTest, CreationCallbacksRunInExecutionOrderThenSceneOrder) {
  engine::Scene scene;
  scene.createObject("a").addComponent<Late>("late1");
  scene.createObject("b").addComponent<Probe>("plain");
  scene.createObject("c").addComponent<Early>("early");
  scene.createObject("d").addComponent<Late>("late2");
  // Set after the components were added but before begin, which is when the order is put to use. A
  // class without an entry falls between -100 and 100 here.
  scene.setExecutionOrder(typeid(Early), -100);
  scene.setExecutionOrder(typeid(Late), 100);
  scene.begin();
  // Every Awake comes before the first OnEnable, and equal orders fall back to scene order, so
  // late1 stays ahead of late2.
  EXPECT_EQ(g_log, (std::vector<std::string>{"early.Awake", "plain.Awake", "late1.Awake", "late2.Awake",
                                             "early.OnEnable", "plain.OnEnable", "late1.OnEnable",
                                             "late2.OnEnable"}));
}

TEST_F(SceneTest, AwakeOnlyAtFirstActivationAndStartBeforeFirstUpdate) {
  engine::Runtime rt;
  auto scene = std::make_unique<engine::Scene>();
  auto& obj = scene->createObject("panel");
  obj.addComponent<Probe>("p");
  // Hidden before the scene goes live, so setScene has no creation callback to run for it.
  obj.setActive(false);
  engine::Scene* s = scene.get();
  rt.setScene(std::move(scene));
  EXPECT_TRUE(g_log.empty());  // inactive: no creation yet
  rt.frame(0.016f);
  EXPECT_TRUE(g_log.empty());

  obj.setActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  g_log.clear();
  rt.frame(0.016f);
  // Start waits for the next frame and comes right before the first Update, while Awake and
  // OnEnable already ran inside setActive.
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Start", "p.Update"}));
  g_log.clear();
  obj.setActive(false);
  obj.setActive(true);
  rt.frame(0.016f);
  // Showing the object again repeats OnEnable only; Awake and Start happen once in a component's
  // life.
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "p.OnEnable", "p.Update"}));
  (void)s;
}

TEST_F(SceneTest, DisabledComponentGetsAwakeButNoStartUntilEnabled) {
  engine::Runtime rt;
  auto scene = std::make_unique<engine::Scene>();
  auto& p = scene->createObject("o").addComponent<Probe>("p");
  p.setEnabled(false);
  rt.setScene(std::move(scene));
  rt.frame(0.016f);
  // Awake depends on the object being active, OnEnable and Start also on the component being
  // enabled.
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake"}));
  g_log.clear();
  p.setEnabled(true);
  rt.frame(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(SceneTest, RefTurnsFalseAtTheEndOfTheFrameOfDestroy) {
  engine::Runtime rt;
  auto scene = std::make_unique<engine::Scene>();
  auto& parent = scene->createObject("parent");
  auto& child = scene->createObject("child", &parent.transform());
  auto& probe = child.addComponent<Probe>("c");
  engine::Scene* s = scene.get();
  rt.setScene(std::move(scene));
  engine::Ref<engine::GameObject> parentRef(parent);
  engine::Ref<Probe> probeRef(probe);
  // A reference converted to the base class has to follow the same object and turn false together
  // with the others.
  engine::Ref<engine::Component> asBase = probeRef;
  // Only marks the parent and, with it, the child. Both are removed in the next frame.
  s->destroy(parent);
  EXPECT_TRUE(probeRef);  // still there until the frame ends
  g_log.clear();
  rt.frame(0.016f);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(asBase);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_EQ(s->find("parent"), nullptr);
  // It was marked before the frame, so it got no Update, only its teardown.
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(SceneTest, InstallersBindBeforeInjectionAndInjectionBeforeAwake) {
  struct Service {
    int value = 42;
  };
  // Static, because member functions of a local class cannot use the enclosing function's
  // automatic variables.
  static Service service;
  struct Binder : engine::Installer {
    void InstallBindings(engine::Container& c) override { c.bind<Service>(service); }
  };
  struct User : engine::Component {
    Service* injected = nullptr;
    int seenInAwake = 0;
    void inject(engine::Container& c) override { injected = &c.resolve<Service>(); }
    // The -1 tells "nothing was injected yet" apart from a wrong value.
    void Awake() override { seenInAwake = injected ? injected->value : -1; }
  };
  engine::Scene scene;
  auto& user = scene.createObject("user").addComponent<User>();
  scene.createObject("installer").addComponent<Binder>();  // after the user in scene order
  scene.begin();
  EXPECT_EQ(user.seenInAwake, 42);
}

// Builds a root with one child, so the test can see that creation callbacks reach below the object
// that is returned.
struct Template : engine::ObjectTemplate {
  engine::GameObject& build(engine::Scene& scene, engine::Transform* parent) const override {
    auto& root = scene.createObject("copy", parent);
    scene.createObject("part", &root.transform()).addComponent<Probe>("part");
    return root;
  }
};

TEST_F(SceneTest, InstantiateRunsCreationAtOnceAndIdsAreDeterministic) {
  // Builds a fresh scene on each call. Equal id lists from two calls mean that ids depend on the
  // steps taken in a scene and not on how many objects the process has made.
  auto build = [](std::vector<int>& ids) {
    engine::Scene scene;
    scene.createObject("a");
    scene.createObject("b").addComponent<Probe>("b");
    scene.begin();
    Template t;
    auto& copy = scene.instantiate(t);
    scene.forEachObject([&](engine::GameObject& o) { ids.push_back(o.instanceId()); });
    return copy.transform().find("part") != nullptr;
  };
  std::vector<int> first, second;
  EXPECT_TRUE(build(first));
  EXPECT_TRUE(build(second));
  EXPECT_EQ(first, second);
  // The first two entries are b.Awake and b.OnEnable from begin, so the copy's first callback is
  // the third, already written when instantiate returned.
  EXPECT_EQ(g_log[2], "part.Awake");
}

TEST_F(SceneTest, TransformHierarchyKeepsWorldPlacementWhenAsked) {
  engine::Scene scene;
  auto& a = scene.createObject("a");
  auto& b = scene.createObject("b");
  a.transform().setPosition({10, 0, 0});
  a.transform().setEulerAngles({0, 90, 0});
  b.transform().setPosition({10, 0, 5});
  // With true the world placement stays and the local values are recomputed: b is 5 along world +Z
  // from a.
  b.transform().setParent(&a.transform(), true);
  EXPECT_NEAR(b.transform().position().z, 5.0f, 1e-4f);
  EXPECT_NEAR(b.transform().localPosition().x, -5.0f, 1e-4f);  // +Z world is -X in a turned parent
  b.transform().setParent(nullptr, false);
  // With false the local values stay and are now read as world values, so the local x of -5
  // becomes the world x.
  EXPECT_NEAR(b.transform().position().x, -5.0f, 1e-4f);
  // An object moved to the top level goes behind the roots already there.
  EXPECT_EQ(b.transform().siblingIndex(), 1);
  b.transform().setAsFirstSibling();
  EXPECT_EQ(scene.rootObjects().front(), &b);
}

TEST_F(SceneTest, RepeatedSiblingNamesGetPathsThatFindThemAgain) {
  engine::Scene scene;
  auto& shop = scene.createObject("Shop");
  std::vector<engine::GameObject*> buys;
  // Each Buy gets a ShopItem of its own, so the repeated name sits in the middle of the path and
  // not at its end.
  for (int i = 0; i < 3; ++i)
    buys.push_back(
        &scene.createObject("Buy", &scene.createObject("ShopItem", &shop.transform()).transform()));
  auto& odd = scene.createObject("Odd[2]", &shop.transform());  // a name that looks like an index
  auto& secondRoot = scene.createObject("Shop");
  auto& underSecond = scene.createObject("ShopItem", &secondRoot.transform());

  const std::vector<std::pair<engine::GameObject*, std::string>> paths = {
      {buys[0], "Shop/ShopItem/Buy"}, {buys[1], "Shop/ShopItem[2]/Buy"}, {buys[2], "Shop/ShopItem[3]/Buy"},
      {&odd, "Shop/Odd[2]"},          {&secondRoot, "Shop[2]"},          {&underSecond, "Shop[2]/ShopItem"},
  };
  // Checked both ways, since a path is of use only if it leads back to the same object. The first
  // of a name goes without an index, and counting covers equal names only: Odd[2] is the fourth
  // child but bears no number of its own.
  for (const auto& [object, path] : paths) {
    EXPECT_EQ(object->path(), path);
    EXPECT_EQ(scene.find(path), object) << path;
  }
  // An index that is zero, too high, empty, not a number or left unclosed finds nothing, and never
  // falls back to the first of that name.
  const std::vector<std::pair<std::string, engine::GameObject*>> lookups = {
      {"Shop/ShopItem[1]/Buy", buys[0]},  // [1] is the plain name
      {"Shop/ShopItem[4]/Buy", nullptr},
      {"Shop/ShopItem[0]/Buy", nullptr},
      {"Shop/ShopItem[x]/Buy", nullptr},
      {"Shop/ShopItem[]/Buy", nullptr},
      {"Shop/ShopItem[2", nullptr},
      {"Shop[3]", nullptr},
      {"Shop/Odd", nullptr},
  };
  for (const auto& [path, object] : lookups) EXPECT_EQ(scene.find(path), object) << path;
  // A plain root name still looks through every root of that name.
  auto& only = scene.createObject("Only", &secondRoot.transform());
  // The first Shop has no such child, so the search has to go on to the second.
  EXPECT_EQ(scene.find("Shop/Only"), &only);
  // An explicit [1] pins the first root, so here the second is not tried.
  EXPECT_EQ(scene.find("Shop[1]/Only"), nullptr);
}

TEST_F(SceneTest, EulerAnglesRoundTripAndAxesFollowYawAndPitch) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 forward;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},
      {{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // positive pitch looks down
      {{0, 270, 0}, {-1, 0, 0}},
  };
  engine::Scene scene;
  auto& o = scene.createObject("o");
  // One object is turned through all the cases, so each must replace the rotation before it and
  // not add to it.
  for (const Case& c : cases) {
    o.transform().setEulerAngles(c.euler);
    const glm::vec3 f = o.transform().forward();
    EXPECT_NEAR(f.x, c.forward.x, 1e-5f);
    EXPECT_NEAR(f.y, c.forward.y, 1e-5f);
    EXPECT_NEAR(f.z, c.forward.z, 1e-5f);
    const glm::vec3 back = o.transform().eulerAngles();
    EXPECT_NEAR(back.x, c.euler.x, 1e-3f);
    // Expecting 270 back, and not -90, fixes the range in which angles are reported.
    EXPECT_NEAR(back.y, c.euler.y, 1e-3f);
  }
  // All three angles at once: setting and reading must agree on the order of the axes, which one
  // angle at a time cannot show.
  o.transform().setEulerAngles({20, 45, 10});
  const glm::vec3 e = o.transform().eulerAngles();
  EXPECT_NEAR(e.x, 20, 1e-3f);
  EXPECT_NEAR(e.y, 45, 1e-3f);
  EXPECT_NEAR(e.z, 10, 1e-3f);
  o.transform().setPosition({0, 0, 0});
  // Straight behind the starting direction, which is a half turn of yaw.
  o.transform().lookAt(glm::vec3(0, 0, -10));
  EXPECT_NEAR(o.transform().eulerAngles().y, 180, 1e-3f);
}

}  // namespace

namespace {

// Per-frame callbacks run only for classes that have them; a class without them leaves the passes after
// its first frame, and nothing of that may cost a class with them a call or its place in the order.
struct Quiet : engine::Component {};
// Has two per-frame callbacks, so its place is checked in the fixed pass as well as in the update
// pass.
struct Ticker : engine::Component {
  std::string tag;
  explicit Ticker(std::string t) : tag(std::move(t)) {}
  void Update() override {
    g_log.push_back(tag + ".Update");
    if (spawn) {
      // Cleared before the object is made, so only one is spawned. The newcomer starts with the
      // flag off and does not spawn in turn.
      spawn = false;
      gameObject().scene().createObject("spawned").addComponent<Ticker>(tag + "+");
    }
  }
  void FixedUpdate() override { g_log.push_back(tag + ".Fixed"); }
  bool spawn = false;
};
// Declares no callback of its own; those it inherits must count just as much.
struct InheritsTicker : Ticker {
  using Ticker::Ticker;
};
struct LateOnly : engine::Component {
  void LateUpdate() override { g_log.push_back("late.LateUpdate"); }
};

TEST_F(SceneTest, PerFrameCallbacksReachEveryClassThatHasThemInOrder) {
  for (int round = 0; round < 2; ++round) {  // the second scene meets classes already known
    SCOPED_TRACE(round);
    g_log.clear();
    engine::Runtime rt;
    auto scene = std::make_unique<engine::Scene>();
    engine::Scene& s = *scene;
    s.createObject("q").addComponent<Quiet>();
    auto& first = s.createObject("t").addComponent<Ticker>("t");
    s.createObject("l").addComponent<LateOnly>();
    s.createObject("i").addComponent<InheritsTicker>("i");
    rt.setScene(std::move(scene));
    // Each pass runs over all components before the next pass begins, so both Fixed entries come
    // before the first Update.
    const std::vector<std::string> frame = {"t.Fixed", "i.Fixed", "t.Update", "i.Update", "late.LateUpdate"};
    for (int i = 0; i < 3; ++i) {
      g_log.clear();
      rt.frame(0.02f);
      EXPECT_EQ(g_log, frame) << "frame " << i;
    }
    // Joining later, and joining during a pass: from the next pass on, after the ones already there.
    s.createObject("q2").addComponent<Quiet>();
    // Its class is already in the passes, while that of q2 above had left them; neither may upset
    // the order.
    auto& later = s.createObject("t2").addComponent<Ticker>("t2");
    first.spawn = true;
    g_log.clear();
    rt.frame(0.02f);
    // "t+" was made during this frame's update pass and is missing from it, whereas t2, added
    // before the frame, takes part in full.
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.Fixed", "i.Fixed", "t2.Fixed", "t.Update", "i.Update",
                                               "t2.Update", "late.LateUpdate"}));
    g_log.clear();
    // The hidden object drops out of both passes, and "t+" now runs at the end of each.
    later.gameObject().setActive(false);
    rt.frame(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.Fixed", "i.Fixed", "t+.Fixed", "t.Update", "i.Update",
                                               "t+.Update", "late.LateUpdate"}));
  }
}

// Each scene has its own, which is made when first asked for; no test registers it.
struct Counter : engine::SceneSystem {
  explicit Counter(engine::Scene&) {}
  int members = 0;
};
struct Member : engine::Component {
  // Goes through the scene the component is in at that moment, so joining and leaving balance only
  // if OnDisable still sees the old scene and OnEnable already sees the new one.
  void OnEnable() override { ++scene().system<Counter>().members; }
  void OnDisable() override { --scene().system<Counter>().members; }
};

TEST(SceneChangeTest, KeptObjectsLeaveTheOldScenesSystemsAndJoinTheNewOnes) {
  engine::Runtime rt;
  auto first = std::make_unique<engine::Scene>("first");
  auto& kept = first->createObject("kept");
  kept.addComponent<Member>();
  rt.setScene(std::move(first));
  EXPECT_EQ(rt.scene()->system<Counter>().members, 1);
  rt.keepAcrossScenes(kept);
  // Only asks for the change, which takes place within the next frame.
  rt.replaceScene(std::make_unique<engine::Scene>("second"));
  rt.frame(0.016f);
  ASSERT_EQ(rt.scene()->name(), "second");
  EXPECT_EQ(&kept.scene(), rt.scene());
  // Exactly 1: the object joined the new scene's system once, and not again on top of an old
  // count.
  EXPECT_EQ(rt.scene()->system<Counter>().members, 1);
  EXPECT_EQ(rt.scene()->find("kept"), &kept);
}

}  // namespace

namespace {

std::vector<std::string> g_order;
struct Service : engine::Component {
  void Start() override { g_order.push_back("service.Start"); }
};
struct FirstUser : engine::Component {
  void Awake() override { g_order.push_back("user.Awake"); }
};

TEST(SceneChangeTest, AnObjectShownInTheLastFrameStartsBeforeTheNextSceneIsCreated) {
  g_order.clear();
  engine::Runtime rt;
  auto first = std::make_unique<engine::Scene>("first");
  auto& sdk = first->createObject("sdk");
  sdk.addComponent<Service>();
  // Hidden at first, so its Start is still owed when the change of scene is asked for.
  sdk.setActive(false);
  rt.setScene(std::move(first));
  rt.frame(0.016f);
  auto second = std::make_unique<engine::Scene>("second");
  second->createObject("user").addComponent<FirstUser>();
  // Shown and kept in the same frame the change is asked for, as the start-up scene does.
  sdk.setActive(true);
  rt.keepAcrossScenes(sdk);
  rt.replaceScene(std::move(second));
  // In this one frame the kept object gets its Start and then the new scene is created, so a
  // user's Awake can rely on a service that has started.
  rt.frame(0.016f);
  EXPECT_EQ(g_order, (std::vector<std::string>{"service.Start", "user.Awake"}));
  rt.frame(0.016f);
  EXPECT_EQ(g_order.size(), 2u);  // Start ran once
}

}  // namespace

namespace {

std::vector<std::string> g_parts;
struct Part : engine::Component {
  std::string tag;
  engine::GameObject* shows = nullptr;  // set active in Awake, as a manager shows a panel
  explicit Part(std::string t = "") : tag(std::move(t)) {}
  void inject(engine::Container&) override { g_parts.push_back(tag + ".inject"); }
  void Awake() override {
    // Logged before the panel is shown, so the panel's own entries come after this one.
    g_parts.push_back(tag + ".Awake");
    if (shows) shows->setActive(true);
  }
  void OnEnable() override { g_parts.push_back(tag + ".OnEnable"); }
  void Start() override { g_parts.push_back(tag + ".Start"); }
  void Update() override { g_parts.push_back(tag + ".Update"); }
};
// Takes an execution order ahead of the plain parts, although it stands behind "a" in the scene.
struct EarlyPart : Part {
  using Part::Part;
};
struct PartBinder : engine::Installer {
  void InstallBindings(engine::Container&) override { g_parts.push_back("installer"); }
};

// A scene with an installer after its users, two execution orders, a panel shown from an Awake and a
// disabled component.
std::unique_ptr<engine::Scene> partsScene() {
  auto scene = std::make_unique<engine::Scene>("parts");
  scene->setExecutionOrder(typeid(EarlyPart), -10);
  auto& panel = scene->createObject("panel");
  panel.addComponent<Part>("panel");
  panel.setActive(false);
  // The scene owns the panel, so the pointer stays good when the scene itself is handed on.
  scene->createObject("a").addComponent<Part>("a").shows = &panel;
  scene->createObject("b").addComponent<EarlyPart>("early");
  auto& off = scene->createObject("c").addComponent<Part>("off");
  off.setEnabled(false);
  scene->createObject("d").addComponent<Part>("d");
  scene->createObject("installer").addComponent<PartBinder>();
  return scene;
}

TEST(SceneBeginTest, BegunInPartsTheSceneGetsTheSameCallsInTheSameOrder) {
  g_parts.clear();
  // The scene is a temporary and ends with this statement. Part logs no teardown callback, so the
  // log holds the beginning alone.
  partsScene()->begin();
  const std::vector<std::string> whole = g_parts;

  g_parts.clear();
  auto scene = partsScene();
  // Starts at one because the loop counts only calls that report unfinished work, and the last
  // call, which returns true, is not among them.
  int calls = 1;
  // A deadline already passed: every call does the least it can.
  while (!scene->beginSome(std::chrono::steady_clock::time_point::min())) ++calls;
  EXPECT_EQ(g_parts, whole);
  // Shows that the work really was split; a single call doing everything would pass the comparison
  // of the logs too.
  EXPECT_GT(calls, 5);
  EXPECT_TRUE(scene->begun());
  EXPECT_TRUE(scene->beginSome(std::chrono::steady_clock::time_point::min()));  // begun: nothing more
  EXPECT_EQ(g_parts, whole);
  // The installer first, injection before creation, the panel woken inside the Awake that shows it.
  EXPECT_EQ(whole.front(), "installer");
  // The panel could be woken both by the Awake that shows it and by begin's own walk, but it must
  // happen once.
  EXPECT_EQ(std::count(whole.begin(), whole.end(), "panel.Awake"), 1);
}

TEST(SceneBeginTest, WithABudgetANewSceneGoesLiveOverFramesThenIsWarmedThenRuns) {
  g_parts.clear();
  engine::Time::reset();
  engine::Runtime rt;
  // With no time to spend, each frame does the smallest piece of work, which spreads the beginning
  // over as many frames as it can.
  rt.setBeginBudget(std::chrono::nanoseconds(0));
  int warmed = 0;
  std::vector<std::string> seenAtWarm;
  rt.onSceneWarm = [&](engine::Scene& s) {
    ++warmed;
    // A copy of the log at the moment of warming, compared later to show that no creation callback
    // came after it.
    seenAtWarm = g_parts;
    EXPECT_EQ(&s, rt.scene());
  };
  int changed = 0;
  rt.onSceneChanged = [&](engine::Scene&) { ++changed; };
  auto first = std::make_unique<engine::Scene>("first");
  auto& kept = first->createObject("kept");
  kept.addComponent<Member>();
  rt.setScene(std::move(first));  // at once, budget or not
  EXPECT_FALSE(rt.sceneBeginning());
  rt.keepAcrossScenes(kept);
  rt.replaceScene(partsScene());
  rt.frame(0.016f);
  EXPECT_EQ(rt.scene()->name(), "parts");
  EXPECT_TRUE(g_parts.empty());  // the old scene ended; the new one begins from the next frame
  // Taken once the old scene is gone, so that anything the beginning frames add to the clock would
  // show.
  const int frameCount = engine::Time::frameCount();
  const double time = engine::Time::time();
  int frames = 0;
  // The limit turns a beginning that never finishes into a failed test and not an endless loop.
  while (rt.sceneBeginning() && frames < 100) {
    rt.frame(0.016f);
    ++frames;
    EXPECT_EQ(
        std::count_if(g_parts.begin(), g_parts.end(),
                      [](const std::string& e) { return e.ends_with(".Start") || e.ends_with(".Update"); }),
        0);
  }
  EXPECT_GT(frames, 5);
  EXPECT_EQ(engine::Time::frameCount(), frameCount);  // no clock moved meanwhile
  EXPECT_EQ(engine::Time::time(), time);
  EXPECT_EQ(warmed, 1);
  // Once for the first scene, which went live at once, and once for the one begun in parts.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(seenAtWarm, g_parts);  // warmed after every creation callback, before any Start
  EXPECT_EQ(&kept.scene(), rt.scene());
  // The kept object was taken into a scene that had not finished beginning, and still joined its
  // system exactly once.
  EXPECT_EQ(rt.scene()->system<Counter>().members, 1);

  g_parts.clear();
  rt.frame(0.016f);
  // All Starts come before the first Update, with the lower execution order in front. The disabled
  // part has neither, and the panel shown from an Awake keeps its place in scene order.
  EXPECT_EQ(g_parts, (std::vector<std::string>{"early.Start", "panel.Start", "a.Start", "d.Start",
                                               "early.Update", "panel.Update", "a.Update", "d.Update"}));
  EXPECT_EQ(warmed, 1);
}

TEST(SceneBeginTest, ASceneAskedForWhileTheLastIsBeginningTakesItsPlace) {
  g_parts.clear();
  engine::Runtime rt;
  rt.setBeginBudget(std::chrono::nanoseconds(0));
  rt.setScene(std::make_unique<engine::Scene>("first"));
  rt.replaceScene(partsScene());
  rt.frame(0.016f);
  // The first frame ended the old scene; this one begins the new scene but cannot finish it
  // without a budget.
  rt.frame(0.016f);
  // The rest of the test means nothing unless the scene is still unfinished here.
  ASSERT_TRUE(rt.sceneBeginning());
  auto third = std::make_unique<engine::Scene>("third");
  third->createObject("t").addComponent<Part>("t");
  rt.replaceScene(std::move(third));
  // Both conditions are needed: the abandoned scene may stop beginning before the third is in
  // place, and the third may be in place before it has begun.
  for (int i = 0; i < 100 && (rt.sceneBeginning() || rt.scene()->name() != "third"); ++i) rt.frame(0.016f);
  EXPECT_EQ(rt.scene()->name(), "third");
  // Drops whatever the abandoned scene and the creation of the third one logged, which leaves only
  // the first running frame to compare.
  g_parts.clear();
  rt.frame(0.016f);
  EXPECT_EQ(g_parts, (std::vector<std::string>{"t.Start", "t.Update"}));
}

}  // namespace

namespace {

// Asks for the next scene from its second update, as a level being left or an intro that has ended does.
struct Leaver : engine::Component {
  int updates = 0;
  void Update() override {
    // Tests for exactly 2, so further updates do not ask again.
    if (++updates == 2) engine::Runtime::current()->replaceScene(std::make_unique<engine::Scene>("second"));
  }
};

TEST(SceneChangeTest, TheFrameThatReplacesItsSceneIsNotDrawnSoTheLastPictureStaysUntilTheNextScenes) {
  // Run for both ways of going live, since with a budget there are frames between the two scenes
  // in which nothing may be drawn.
  for (const bool inParts : {false, true}) {
    SCOPED_TRACE(inParts ? "going live over several frames" : "going live at once");
    engine::Runtime rt;
    if (inParts) rt.setBeginBudget(std::chrono::nanoseconds(0));
    std::vector<std::string> drawn;
    rt.onRender = [&](engine::Scene& s) { drawn.push_back(s.name()); };
    auto first = std::make_unique<engine::Scene>("first");
    first->createObject("leaver").addComponent<Leaver>();
    rt.setScene(std::move(first));
    // Stops as soon as the second scene has been drawn once. The emptiness test comes first
    // because back() on an empty vector is undefined, and 30 frames are the limit should the scene
    // never appear.
    for (int i = 0; i < 30 && (drawn.empty() || drawn.back() != "second"); ++i) rt.frame(0.016f);
    // The first scene's second frame asked for the change: only its first was drawn.
    EXPECT_EQ(drawn, (std::vector<std::string>{"first", "second"}));
    rt.frame(0.016f);
    EXPECT_EQ(drawn.size(), 3u);  // every frame of the new scene is drawn
  }
}

}  // namespace
