/*
 * Builds a Scene from a JSON file as a state machine: stepOnce() does one piece of the current
 * stage and moves stage_ on when that stage has no more work. The parsed document feeds the
 * expander, which fills the tree in roots_; the builder walks that tree to create objects, then
 * sets their fields. Both walks use explicit stacks instead of recursion, so they can pause
 * between two objects. Faults that don't stop the work gather in issues_ and are thrown together
 * at Check.
 */
#include "engine/data/SceneBuild.h"

#include <algorithm>
#include <stdexcept>

#include "engine/data/DataError.h"
#include "engine/data/DataPath.h"
#include "engine/data/NameHint.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneList.h"

namespace engine {
namespace {

using Json = JsonFile::Json;

// Components whose fields one step sets; a step stays well under a millisecond.
constexpr std::size_t kFieldsPerStep = 16;

std::size_t countNodes(const ObjectNode& node) {
  std::size_t n = 1;
  for (const auto& child : node.children) n += countNodes(*child);
  return n;
}

std::size_t countComponents(const ObjectNode& node) {
  std::size_t n = node.components.size();
  for (const auto& child : node.children) n += countComponents(*child);
  return n;
}

// A total of zero counts as complete, which avoids 0/0 when a scene has no objects or components.
float share(std::size_t done, std::size_t total) {
  return total == 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(total);
}

}  // namespace

SceneBuild::SceneBuild(std::string dataDir, std::string path)
    : dataDir_(std::move(dataDir)), requested_(std::move(path)) {}

SceneBuild::~SceneBuild() = default;

bool SceneBuild::step(Clock::duration budget) {
  const Clock::time_point now = Clock::now();
  // now + budget would overflow for a huge budget such as duration::max(), so such a budget
  // becomes the latest possible deadline. The test subtracts instead of adding for the same
  // reason.
  const Clock::time_point until =
      budget >= Clock::time_point::max() - now ? Clock::time_point::max() : now + budget;
  while (!stepOnce())
    if (Clock::now() >= until) return false;
  return true;
}

bool SceneBuild::stepOnce() {
  try {
    switch (stage_) {
      case Stage::Read:
        read();
        break;
      case Stage::Parse:
        if (json_->step()) {
          doc_ = json_->take();
          json_.reset();
          stage_ = Stage::Header;
        }
        break;
      case Stage::Header:
        header();
        break;
      case Stage::Expand:
        expandOne();
        break;
      case Stage::Build:
        buildOne();
        break;
      case Stage::Fields:
        // Clamped because the last batch can be short: with 20 components the count goes 16, then
        // 20, not 32.
        fieldsSet_ = std::min(components_, fieldsSet_ + kFieldsPerStep);
        if (builder_->applySomeFields(kFieldsPerStep)) {
          // The builder and the scope both work on *scene_, so they end before the scene can be
          // handed out, the scope only after the builder is gone.
          builder_.reset();
          scope_.reset();
          stage_ = Stage::Check;
        }
        break;
      case Stage::Check:
        // A throw here lands in the catch below, so a scene with any recorded fault is dropped
        // even though it was built to the end.
        issues_.throwIfAny();
        stage_ = Stage::Done;
        break;
      case Stage::Done:
        break;
    }
  } catch (...) {
    // Nothing half-built outlives a failed build.
    builder_.reset();
    scope_.reset();
    scene_.reset();
    // Done with a null scene_ marks failure: later steps return true without throwing again, and
    // take() gives null.
    stage_ = Stage::Done;
    throw;
  }
  return stage_ == Stage::Done;
}

void SceneBuild::read() {
  try {
    path_ = DataPath::normalize(requested_);
  } catch (const std::invalid_argument& e) {
    throw DataError(DataIssue{requested_, "", "", std::string("bad scene path: ") + e.what()});
  }
  std::string normalized;
  std::string text = JsonFile::readText(dataDir_, path_, normalized);
  json_.emplace(std::move(text), normalized);
  stage_ = Stage::Parse;
}

void SceneBuild::header() {
  const Json& doc = doc_;
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw DataError(
        DataIssue{path_, "", "", "a scene is {\"name\", \"executionOrder\", \"objects\": [...]}"});
  for (const auto& [key, value] : doc.items())
    if (key != "name" && key != "executionOrder" && key != "objects")
      issues_.add(DataIssue{path_, "", key,
                            "unknown key; a scene has name, executionOrder and objects" +
                                nameHint(key, {"name", "executionOrder", "objects"})});

  std::string name = DataPath::stem(path_);
  if (doc.contains("name")) {
    if (doc["name"].is_string())
      name = doc["name"].get<std::string>();
    else
      issues_.add(DataIssue{path_, "", "name", "expected a string, got " + JsonFile::describe(doc["name"])});
  }
  scene_ = std::make_unique<Scene>(name);
  try {
    // An unlisted scene gets index -1. A faulty scene list adds its faults to this scene's and so
    // fails the build at Check.
    scene_->setBuildIndex(SceneList::read(dataDir_).indexOf(path_));
  } catch (const DataError& e) {
    issues_.add(e.issues());
  }

  if (doc.contains("executionOrder")) {
    const Json& order = doc["executionOrder"];
    if (!order.is_object()) {
      issues_.add(DataIssue{path_, "", "executionOrder",
                            "expected {\"<Class>\": <priority>, ...}, got " + JsonFile::describe(order)});
    } else {
      for (const auto& [cls, priority] : order.items()) {
        const ClassInfo* info = Registry::find(cls);
        const std::string field = "executionOrder." + cls;
        if (!info || info->asset) {
          issues_.add(DataIssue{
              path_, "", field,
              "unknown component type \"" + cls + "\"" + nameHint(cls, Registry::classNames(false))});
        } else if (!priority.is_number_integer()) {
          issues_.add(
              DataIssue{path_, "", field, "expected a whole number, got " + JsonFile::describe(priority)});
        } else {
          scene_->setExecutionOrder(info->type, priority.get<int>());
        }
      }
    }
  }

  expander_.emplace(dataDir_, path_, false, issues_, expanding_);
  const Json& objects = doc["objects"];
  rootCount_ = objects.size();
  // The entry points into doc_, so the document must stay unchanged until expansion ends.
  expandStack_.push_back(ExpandEntry{&objects, 0, nullptr, "", 0});
  stage_ = Stage::Expand;
}

void SceneBuild::expandOne() {
  ExpandEntry& entry = expandStack_.back();
  if (entry.next == entry.list->size()) {
    // This list is used up. If it was the outermost, the tree is complete and can be counted,
    // which progress() needs once Build starts.
    expandStack_.pop_back();
    if (expandStack_.empty()) {
      expander_.reset();
      for (const auto& root : roots_) {
        nodeCount_ += countNodes(*root);
        components_ += countComponents(*root);
      }
      // Pushed in reverse because the stack pops from the back: roots A (children B, C) and D are
      // pushed as D, A; popping A pushes C, B, so objects are created in the order A, B, C, D.
      for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        buildStack_.push_back(BuildEntry{it->get(), nullptr});
      scope_.emplace(*scene_);
      builder_.emplace(*scene_, dataDir_, issues_);
      stage_ = Stage::Build;
    }
    return;
  }
  const Json& object = (*entry.list)[entry.next++];
  ObjectExpander::Children later;
  std::unique_ptr<ObjectNode> node = expander_->expand(object, entry.path, entry.depth, &later);
  // An object the expander gives no node for is skipped along with its children; entry.next has
  // already moved past it.
  if (!node) return;
  ObjectNode* made = node.get();
  const int depth = entry.depth;
  (entry.parent ? entry.parent->children : roots_).push_back(std::move(node));
  // The children come before the next sibling, as in a recursive expansion.
  if (later.list) expandStack_.push_back(ExpandEntry{later.list, 0, made, later.path, depth + 1});
}

void SceneBuild::buildOne() {
  if (buildStack_.empty()) {
    stage_ = Stage::Fields;
    return;
  }
  const BuildEntry entry = buildStack_.back();
  buildStack_.pop_back();
  GameObject& object = builder_->createOne(*entry.node, entry.parent);
  ++built_;
  const auto& children = entry.node->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    buildStack_.push_back(BuildEntry{it->get(), &object.transform()});
}

float SceneBuild::progress() const {
  switch (stage_) {
    case Stage::Read:
      return 0.0f;
    case Stage::Parse:
      return 0.2f * json_->progress();
    case Stage::Header:
      return 0.2f;
    case Stage::Expand:
      // Only the outermost list counts, as the sizes of nested lists aren't known yet: with 4
      // roots and the second one taken, this gives 0.2 + 0.3 * 2/4 = 0.35.
      return 0.2f + 0.3f * share(expandStack_.empty() ? rootCount_ : expandStack_.front().next, rootCount_);
    case Stage::Build:
      return 0.5f + 0.3f * share(built_, nodeCount_);
    case Stage::Fields:
    case Stage::Check:
      return 0.8f + 0.2f * share(fieldsSet_, components_);
    case Stage::Done:
      return 1.0f;
  }
  return 0.0f;
}

std::unique_ptr<Scene> SceneBuild::take() {
  if (stage_ != Stage::Done) return nullptr;
  return std::move(scene_);
}

}  // namespace engine
