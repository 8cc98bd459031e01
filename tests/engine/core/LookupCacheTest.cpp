// Scene searches and component lookups are cached between structural changes; each change must show in
// the very next answer, which is asked for first so the cache is warm when the change happens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace {

struct Tagged : engine::Component {
  std::string tag;
  explicit Tagged(std::string t) : tag(std::move(t)) {}
};
struct Other : engine::Component {};
// Searches its scene while it leaves, as a component letting go of a manager would.
struct SearchOnDisable : engine::Component {
  void OnDisable() override { gameObject().scene().findAll<Tagged>(); }
};

std::string tags(const std::vector<Tagged*>& found) {
  std::string out;
  for (const Tagged* t : found) out += (out.empty() ? "" : " ") + t->tag;
  return out;
}

TEST(LookupCacheTest, SceneSearchFollowsEveryStructuralChange) {
  engine::Scene scene;
  engine::GameObject& a = scene.createObject("A");
  a.addComponent<Tagged>("a");
  engine::GameObject& b = scene.createObject("B");
  b.addComponent<Tagged>("b");
  engine::GameObject& panel = scene.createObject("Panel");
  scene.begin();

  engine::GameObject* made = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* active;  // findAll<Tagged>()
    const char* all;     // findAll<Tagged>(true)
  };
  const std::vector<Step> steps = {
      {"start", [] {}, "a b", "a b"},
      {"new object with a component",
       [&] {
         made = &scene.createObject("C");
         made->addComponent<Tagged>("c");
       },
       "a b c", "a b c"},
      {"second component on an object", [&] { a.addComponent<Tagged>("a2"); }, "a a2 b c", "a a2 b c"},
      {"object hidden", [&] { b.setActive(false); }, "a a2 c", "a a2 b c"},
      {"object shown", [&] { b.setActive(true); }, "a a2 b c", "a a2 b c"},
      {"moved under a hidden parent",
       [&] {
         panel.setActive(false);
         made->transform().setParent(&panel.transform());
       },
       "a a2 b", "a a2 b c"},
      {"hidden parent shown", [&] { panel.setActive(true); }, "a a2 b c", "a a2 b c"},
      {"sibling order", [&] { b.transform().setAsFirstSibling(); }, "b a a2 c", "b a a2 c"},
      {"component destroyed (before the frame ends)",
       [&] { scene.destroy(*a.getComponents<Tagged>().back()); }, "b a c", "b a c"},
      {"object destroyed (before the frame ends)", [&] { scene.destroy(b); }, "a c", "a c"},
      {"end of frame", [&] { scene.flushDestroyed(); }, "a c", "a c"},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(tags(scene.findAll<Tagged>()), step.active) << step.what;
    EXPECT_EQ(tags(scene.findAll<Tagged>(true)), step.all) << step.what;
  }
}

TEST(LookupCacheTest, ComponentLookupFollowsAddsAndDestroys) {
  engine::Scene scene;
  engine::GameObject& o = scene.createObject("O");
  scene.begin();
  EXPECT_EQ(o.getComponent<Tagged>(), nullptr);

  Tagged& first = o.addComponent<Tagged>("first");
  EXPECT_EQ(o.getComponent<Tagged>(), &first);
  EXPECT_EQ(o.getComponent<Other>(), nullptr);

  Tagged& second = o.addComponent<Tagged>("second");
  EXPECT_EQ(tags(o.getComponents<Tagged>()), "first second");
  // A base-class lookup is its own entry and sees both.
  EXPECT_EQ(o.getComponents<engine::Component>().size(), 3u);  // with the Transform

  scene.destroy(first);
  EXPECT_EQ(o.getComponent<Tagged>(), &second) << "a component marked for destruction is no longer found";
  scene.flushDestroyed();
  EXPECT_EQ(tags(o.getComponents<Tagged>()), "second");

  scene.destroy(o);
  EXPECT_EQ(o.getComponent<Tagged>(), nullptr) << "a dying object's components are gone at once";
}

// The tree leaves while its components' OnDisable searches the old scene: that answer must not outlive it.
TEST(LookupCacheTest, ObjectsKeptAcrossScenesAreFoundInTheirNewSceneOnly) {
  engine::Scene from("From"), to("To");
  engine::GameObject& kept = from.createObject("Kept");
  kept.addComponent<Tagged>("kept");
  kept.addComponent<SearchOnDisable>();
  from.begin();
  to.begin();
  ASSERT_EQ(tags(from.findAll<Tagged>()), "kept");
  ASSERT_EQ(tags(to.findAll<Tagged>()), "");

  to.adoptTree(from.detachTree(kept));
  EXPECT_EQ(tags(from.findAll<Tagged>()), "");
  EXPECT_EQ(tags(to.findAll<Tagged>()), "kept");
}

}  // namespace
