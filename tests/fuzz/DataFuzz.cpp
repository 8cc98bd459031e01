// Content files of any kind load into objects or into faults naming the file; never a crash, a hang or an
// escaped exception. The bytes are tried as a scene, as an object template and as a data asset.
#include <stdlib.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"

namespace {

enum class Mode { Force, Impulse };

// A data asset and components with a field of every kind, so the fields of fuzzed files are read.
struct FuzzAsset {
  float radius = 0.0f;
  std::string title;
  engine::TemplateRef bullet;
  engine::SpriteRef image;
  engine::MaterialRef material;
  engine::LayerMask mask;
  std::vector<glm::vec3> points;
  // An asset can point to another of its own type, so fuzzed bytes can describe chains of assets,
  // or one that names itself.
  FuzzAsset* next = nullptr;
};

struct FuzzTarget : engine::Component {
  int hits = 0;
  void Hit() { ++hits; }
};

struct FuzzKinds : engine::Component {
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  std::string label;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  glm::quat turn{1, 0, 0, 0};
  engine::Color tint;
  engine::LayerMask mask;
  Mode mode = Mode::Force;
  std::vector<int> counts;
  std::vector<std::string> labels;
  engine::Ref<engine::GameObject> other;
  engine::Ref<FuzzTarget> target;
  std::vector<engine::Ref<FuzzTarget>> targets;
  FuzzAsset* asset = nullptr;
  engine::MeshRef mesh;
  engine::Binding onHit;
};

// The entry point runs many times in one process; the static flag lets only the first call
// register the types.
void registerOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::registerAsset<FuzzAsset>("FuzzAsset")
      .field("radius", &FuzzAsset::radius)
      .field("title", &FuzzAsset::title)
      .field("bullet", &FuzzAsset::bullet)
      .field("image", &FuzzAsset::image)
      .field("material", &FuzzAsset::material)
      .field("mask", &FuzzAsset::mask)
      .field("points", &FuzzAsset::points)
      .field("next", &FuzzAsset::next);
  engine::registerComponent<FuzzTarget>("FuzzTarget")
      .field("hits", &FuzzTarget::hits)
      .op("Hit", &FuzzTarget::Hit);
  engine::registerComponent<FuzzKinds>("FuzzKinds")
      .field("flag", &FuzzKinds::flag)
      .field("count", &FuzzKinds::count)
      .field("speed", &FuzzKinds::speed)
      .field("label", &FuzzKinds::label)
      .field("size", &FuzzKinds::size)
      .field("offset", &FuzzKinds::offset)
      .field("turn", &FuzzKinds::turn)
      .field("tint", &FuzzKinds::tint)
      .field("mask", &FuzzKinds::mask)
      .enumField("mode", &FuzzKinds::mode, {{"Force", Mode::Force}, {"Impulse", Mode::Impulse}})
      .field("counts", &FuzzKinds::counts)
      .field("labels", &FuzzKinds::labels)
      .field("other", &FuzzKinds::other)
      .field("target", &FuzzKinds::target)
      .field("targets", &FuzzKinds::targets)
      .field("asset", &FuzzKinds::asset)
      .field("mesh", &FuzzKinds::mesh)
      .field("onHit", &FuzzKinds::onHit);
}

// The lambda runs on the first call only, so one process uses a single folder and its two fixed
// files for all its inputs.
const std::filesystem::path& folder() {
  static const std::filesystem::path dir = [] {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // and holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlaith-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) __builtin_trap();
    // An ofstream creates a file but not its parent folders, so these must exist before anything
    // is written.
    for (const char* sub : {"scenes", "templates", "resources"})
      std::filesystem::create_directories(std::filesystem::path(pattern) / sub);
    // Something for references to find.
    std::ofstream(std::filesystem::path(pattern) / "templates/t.json")
        << R"({"name": "t", "components": [{"type": "FuzzTarget", "hits": 1}]})";
    std::ofstream(std::filesystem::path(pattern) / "resources/a.json")
        << R"({"type": "FuzzAsset", "radius": 2})";
    return std::filesystem::path(pattern);
  }();
  return dir;
}

}  // namespace

// Each input is written out, the library is emptied, and then the three loads run. Their results
// aren't checked: an input fails by crashing, hanging or letting an exception out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  registerOnce();
  const std::string dir = folder().string();
  // The explicit size keeps zero bytes inside the input and needs no terminator at its end.
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Each file is replaced whole, so a 10-byte input after a 100-byte one leaves none of the old
  // tail. The temporary stream closes at the end of each pass, so the bytes are in the file before
  // loading starts.
  for (const char* file : {"scenes/f.json", "templates/f.json", "resources/f.json"})
    std::ofstream(folder() / file, std::ios::binary | std::ios::trunc) << text;
  // The file names are the same for each input, so anything the shared library still held under
  // them would come from an earlier input and make a failure hard to reproduce.
  engine::DataLibrary::instance().clear();
  engine::SceneLoader(dir).check("scenes/f.json");
  engine::IssueList issues;
  std::vector<std::string> expanding;
  engine::DataLibrary::instance().objectTemplate(dir, "templates/f.json", issues, expanding);
  engine::DataLibrary::instance().asset(dir, "resources/f.json", issues);
  return 0;
}
