/*
 * Gives the data tests a throwaway folder to write content into, and a set of small components,
 * assets and records registered with the data layer under "Test" names. A fixture registers the
 * types first, then writes JSON files through the folder object and hands its directory to a
 * loader, which can then build the types by name. The plain counters and strings in the components
 * let a test see which operation ran and with what argument.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Registry.h"
#include "support/TempDir.h"

namespace datatest {

// A data folder of its own per test, removed afterwards.
class TempData {
 public:
  std::string dir() const { return temp_.path().string(); }
  void write(const std::string& rel, const std::string& text) const {
    const auto path = temp_.path() / rel;
    // An ofstream creates a file but not its folders, so a path such as "scenes/s.json" needs
    // "scenes" made first.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // loader opens the file. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string read(const std::string& rel) const { return TempDir::read(temp_.path() / rel); }

 private:
  TempDir temp_;
};

// VelocityChange is named only in the registration of Kinds::mode; the name lists for Kinds::modes
// and Route::mode leave it out.
enum class Mode { Force, Impulse, VelocityChange };

struct Shell {
  float radius = 8.0f;
  std::string title;
  engine::TemplateRef bullet;
  engine::SpriteRef image;
  engine::LayerMask mask;
  Shell* next = nullptr;
};

// A derived asset, so that a field declared as Shell* can be tested with a file whose type is the
// larger struct.
struct BigShell : Shell {
  int extra = 0;
};

struct Target : engine::Component {
  int hits = 0;
  void Hit() { ++hits; }
};

// Stands in for Target wherever a field asks for the base class; it inherits hits and Hit.
struct HeavyTarget : Target {
  int armour = 0;
  std::string last;
  void Say(std::string s) { last = std::move(s); }
};

// Records: a step is written [time, at] or {"time", "at"}; a route as an object, or its label alone.
struct Step {
  float time = 0.0f;
  glm::vec3 at{0.0f};
};

struct Route {
  std::string label;
  Mode mode = Mode::Force;
  std::vector<Step> steps;
  engine::Ref<Target> goal;
};

// Carries one field for each kind of value the tests read and write. A new field also needs a line
// in registerTestComponents, or content cannot name it. The members from done onwards are
// deliberately different: they are not registered as fields, and only the operations and Awake
// change them.
struct Kinds : engine::Component {
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  std::string label;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  // glm's quaternion constructor takes w first, so this is the identity rotation and not a half
  // turn about x.
  glm::quat turn{1, 0, 0, 0};
  glm::quat exact{1, 0, 0, 0};
  engine::Color tint;
  engine::Color hex;
  Mode mode = Mode::Force;
  std::vector<Mode> modes;
  engine::LayerMask mask;
  std::vector<glm::vec3> points;
  std::vector<std::string> names;
  engine::Ref<engine::GameObject> object;
  engine::Ref<Target> target;
  engine::Ref<engine::Transform> place;
  std::vector<engine::Ref<Target>> targets;
  Shell* shell = nullptr;
  std::vector<Shell*> shells;
  BigShell* big = nullptr;
  engine::TemplateRef prefab;
  engine::TemplateOf<Target> spawn;
  engine::SpriteRef sprite;
  engine::MaterialRef material;
  engine::MeshRef mesh;
  engine::Binding onClick;
  Route route;
  std::vector<Route> routes;
  // A vector of pairs keeps the entries in file order, which a std::map would sort by key.
  std::vector<std::pair<std::string, Route>> routeByName;
  std::vector<std::pair<std::string, int>> scores;

  int done = 0;
  int number = 0;
  float scale = 0.0f;
  bool toggled = false;
  std::string said;
  // A default thread id stands for no thread, so the value also shows whether Awake has run.
  std::thread::id awakeThread;
  void Done() { ++done; }
  void Set(int n) { number = n; }
  void Scale(float s) { scale = s; }
  void Toggle(bool b) { toggled = b; }
  void Say(std::string s) { said = std::move(s); }
  void Awake() override { awakeThread = std::this_thread::get_id(); }
};

struct Pointer : engine::Component {
  engine::Ref<Target> target;
  engine::Ref<engine::GameObject> object;
};

// Cannot be constructed because act is pure virtual, so registering it requires registerComponent
// to compile for abstract classes too.
struct Abstract : engine::Component {
  virtual void act() = 0;
};

// Fixtures call this before each test, so it runs repeatedly in one process and registering the
// same name again has to be accepted.
inline void registerTestComponents() {
  engine::registerEngineComponents();
  engine::registerAsset<Shell>("TestShell")
      .field("radius", &Shell::radius)
      .field("title", &Shell::title)
      .field("bullet", &Shell::bullet)
      .field("image", &Shell::image)
      .field("mask", &Shell::mask)
      .field("next", &Shell::next);
  // Only the added field is listed; radius and the rest come through base, which is how a
  // "TestBigShell" file can also set "radius".
  engine::registerAsset<BigShell>("TestBigShell").field("extra", &BigShell::extra).base<Shell>();
  engine::registerComponent<Target>("TestTarget").field("hits", &Target::hits).op("Hit", &Target::Hit);
  engine::registerComponent<HeavyTarget>("TestHeavyTarget")
      .field("armour", &HeavyTarget::armour)
      .op("Say", &HeavyTarget::Say)
      .base<Target>();
  // The order of the field calls fixes the positions in the list form: [0.5, [1, 2, 3]] gives time
  // 0.5 and at (1, 2, 3). Swapping them would change the meaning of existing lists.
  engine::registerRecord<Step>("TestStep")
      .field("time", &Step::time)
      .required()
      .field("at", &Step::at)
      .required()
      .asList();
  // With the shorthand, the bare string "west" reads as {"label": "west"}, and the other members
  // keep their initial values.
  engine::registerRecord<Route>("TestRoute")
      .field("label", &Route::label)
      .enumField("mode", &Route::mode, {{"Force", Mode::Force}, {"Impulse", Mode::Impulse}})
      .field("steps", &Route::steps)
      .field("goal", &Route::goal)
      .shorthand("label");
  engine::registerComponent<Kinds>("TestKinds")
      .field("flag", &Kinds::flag)
      .field("count", &Kinds::count)
      .field("speed", &Kinds::speed)
      .field("label", &Kinds::label)
      .field("size", &Kinds::size)
      .field("offset", &Kinds::offset)
      .field("turn", &Kinds::turn)
      .field("exact", &Kinds::exact)
      .field("tint", &Kinds::tint)
      .field("hex", &Kinds::hex)
      .enumField(
          "mode", &Kinds::mode,
          {{"Force", Mode::Force}, {"Impulse", Mode::Impulse}, {"VelocityChange", Mode::VelocityChange}})
      .enumField("modes", &Kinds::modes, {{"Force", Mode::Force}, {"Impulse", Mode::Impulse}})
      .field("mask", &Kinds::mask)
      .field("points", &Kinds::points)
      .field("names", &Kinds::names)
      .field("object", &Kinds::object)
      .field("target", &Kinds::target)
      .field("place", &Kinds::place)
      .field("targets", &Kinds::targets)
      .field("shell", &Kinds::shell)
      .field("shells", &Kinds::shells)
      .field("big", &Kinds::big)
      .field("prefab", &Kinds::prefab)
      .field("spawn", &Kinds::spawn)
      .field("sprite", &Kinds::sprite)
      .field("material", &Kinds::material)
      .field("mesh", &Kinds::mesh)
      .field("onClick", &Kinds::onClick)
      .field("route", &Kinds::route)
      .field("routes", &Kinds::routes)
      .field("routeByName", &Kinds::routeByName)
      .field("scores", &Kinds::scores)
      .op("Done", &Kinds::Done)
      .op("Set", &Kinds::Set)
      .op("Scale", &Kinds::Scale)
      .op("Toggle", &Kinds::Toggle)
      .op("Say", &Kinds::Say);
  engine::registerComponent<Pointer>("TestPointer")
      .field("target", &Pointer::target)
      .required()
      .field("object", &Pointer::object);
  engine::registerComponent<Abstract>("TestAbstract");
}

// Wraps objects into a scene file.
inline std::string sceneWith(const std::string& objects, const std::string& extra = "") {
  // The extra text is pasted directly before "objects", so a non-empty one must be complete
  // members ending in a comma, such as "\"a\": 1, ".
  return "{" + extra + "\"objects\": [" + objects + "]}";
}

}  // namespace datatest
