// Scene searches and component lookups are cached between structural changes; each change must show in
// the very next answer, which is asked for first so the cache is warm when the change happens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"

namespace {

struct Tagged : engine::Component {
  std::string tag;
  explicit Tagged(std::string t) : tag(std::move(t)) {}
};
struct Other : engine::Component {};
// Searches its scene while it leaves, as a component letting go of a manager would.
struct SearchOnDisable : engine::Component {
  // The result is thrown away; the search matters because it can fill the scene's cache at an
  // awkward moment.
  void OnDisable() override { gameObject().scene().findAll<Tagged>(); }
};

// Joins the tags in the order found, so a wrong order fails a test just as a missing component
// does. An empty result gives an empty string.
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

  // Set by the second step and used by a later one. The steps build on each other and cannot be
  // reordered or run alone.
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
         // Hidden before the move, so "c" becomes inactive through its new parent alone, while its
         // own active flag stays set.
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
  // The two searches of one step warm the cache for the change in the next, and the empty "start"
  // step does so for the first change.
  for (const Step& step : steps) {
    step.change();
    // The plain search leaves out inactive objects; with true they are included. Components marked
    // for destruction are in neither.
    EXPECT_EQ(tags(scene.findAll<Tagged>()), step.active) << step.what;
    EXPECT_EQ(tags(scene.findAll<Tagged>(true)), step.all) << step.what;
  }
}

TEST(LookupCacheTest, ComponentLookupFollowsAddsAndDestroys) {
  engine::Scene scene;
  engine::GameObject& o = scene.createObject("O");
  scene.begin();
  // Asked while there is nothing to find, so that a remembered miss would show up once the
  // component is added.
  EXPECT_EQ(o.getComponent<Tagged>(), nullptr);

  Tagged& first = o.addComponent<Tagged>("first");
  EXPECT_EQ(o.getComponent<Tagged>(), &first);
  EXPECT_EQ(o.getComponent<Other>(), nullptr);

  Tagged& second = o.addComponent<Tagged>("second");
  EXPECT_EQ(tags(o.getComponents<Tagged>()), "first second");
  // A base-class lookup is its own entry and sees both.
  EXPECT_EQ(o.getComponents<engine::Component>().size(), 3u);  // with the Transform

  // Destroys the first of the two, so a lookup that kept its old answer would return the dying
  // component instead of moving on to the second.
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
  // Makes the old scene search itself in the middle of the detach below.
  kept.addComponent<SearchOnDisable>();
  from.begin();
  to.begin();
  ASSERT_EQ(tags(from.findAll<Tagged>()), "kept");
  // Both scenes are asked beforehand, so each has an answer, "kept" and nothing, that the move
  // makes wrong.
  ASSERT_EQ(tags(to.findAll<Tagged>()), "");

  // The same object moves over and is not copied, so its OnDisable runs on the way out of the old
  // scene.
  to.adoptTree(from.detachTree(kept));
  EXPECT_EQ(tags(from.findAll<Tagged>()), "");
  EXPECT_EQ(tags(to.findAll<Tagged>()), "kept");
}

// World placements are kept until something above changes. Each step reads the placements first, so they are
// kept, then changes one thing; the next answers must be the walk up the parents, bit for bit.
TEST(LookupCacheTest, WorldPlacementFollowsEveryChangeAbove) {
  engine::Scene scene;
  // A chain A, B, C with Other standing apart, so a change can be seen to reach what is below it
  // and nothing beside it.
  engine::Transform& a = scene.createObject("A").transform();
  engine::Transform& b = scene.createObject("B", &a).transform();
  engine::Transform& c = scene.createObject("C", &b).transform();
  engine::Transform& other = scene.createObject("Other").transform();
  // Works out the placement from local values alone, without asking for a world value that might
  // be cached.
  auto walked = [](const engine::Transform& t) {
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* p = &t; p; p = p->parent()) chain.push_back(p);
    // The chain runs from the transform up to its root, so the product starts at the back. It is
    // never empty, as it holds the transform itself.
    glm::mat4 m = chain.back()->localMatrix();
    glm::quat q = chain.back()->localRotation();
    glm::vec3 s = chain.back()->localScale();
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
      // Parent times child, from the root down. Floating-point products depend on grouping, so (A
      // * B) * C has to be kept for the exact comparisons to hold.
      m = m * (*it)->localMatrix();
      q = q * (*it)->localRotation();
      // Multiplied per axis, without regard to rotation, so under a turned and unevenly scaled
      // parent this is not the scale contained in the matrix.
      s = s * (*it)->localScale();
    }
    return std::make_tuple(m, q, s);
  };
  auto check = [&](const char* step) {
    for (const engine::Transform* t : {&a, &b, &c, &other}) {
      SCOPED_TRACE(std::string(step) + ", " + t->gameObject().name());
      const auto [m, q, s] = walked(*t);
      EXPECT_EQ(t->localToWorldMatrix(), m);
      EXPECT_EQ(t->rotation(), q);
      EXPECT_EQ(t->lossyScale(), s);
      const engine::Transform* p = t->parent();
      // A child's position is its parent's matrix applied to its local position; a root's is its
      // local position unchanged.
      EXPECT_EQ(t->position(), p ? glm::vec3(std::get<0>(walked(*p)) * glm::vec4(t->localPosition(), 1))
                                 : t->localPosition());
    }
  };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"start", [] {}},
      {"root moved",
       [&] {
         a.setLocalPosition({1, 2, 3});
       }},
      {"middle turned",
       [&] {
         b.setLocalEulerAngles({10, 20, 30});
       }},
      {"root scaled",
       [&] {
         // Uneven on purpose: with B already turned below it, the matrix and the per-axis scale no
         // longer say the same.
         a.setLocalScale({2, 0.5f, 1});
       }},
      {"leaf placed in the world",
       [&] {
         // Given in world space, so it has to be converted through the placements of A and B; a
         // stale one would put C in the wrong place.
         c.setPosition({-4, 5, 6});
       }},
      {"middle turned in the world",
       [&] {
         b.setRotation(engine::Transform::quatFromEuler({0, 90, 0}));
       }},
      {"leaf under another root", [&] { c.setParent(&other); }},
      {"that root moved",
       [&] {
         other.translate({0, 1, 0});
       }},
      {"leaf back, local values kept", [&] { c.setParent(&b, false); }},
      {"middle to the top", [&] { b.setParent(nullptr); }},
      {"root turned towards a point", [&] { b.lookAt(glm::vec3(3, 0, 3)); }},
      {"local rotation set", [&] { a.setLocalRotation(glm::quat(0.5f, 0.5f, 0.5f, 0.5f)); }},
  };
  for (const auto& [what, change] : steps) {
    // Reads every placement before the change, so there is a kept value that could wrongly survive
    // it.
    check(what);
    change();
    check(what);
  }
}

}  // namespace
