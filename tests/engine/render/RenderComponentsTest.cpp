/*
 * Checks that render components can be filled in by class and field name through the registry, the
 * way data does it, and that they then behave as if set from code. fieldOf() writes a name or
 * pointer straight into a component's member, and the component's getters turn it into a mesh or
 * material through RenderAssets. Those assets are static state shared between tests, so the
 * fixture registers the classes before each test and clears the assets after it.
 */
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>

#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/data/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TerrainRenderer.h"

namespace {

// The member a data field writes to, on `component` seen as its registered class.
template <class T>
T& fieldOf(engine::Component& component, const char* className, const char* fieldName) {
  const engine::ClassInfo* info = engine::Registry::find(className);
  EXPECT_NE(info, nullptr) << className;
  // Field addresses are worked out from an untyped pointer, so the component must first be
  // converted to the class it was registered as.
  void* self = info->self(component);
  const engine::Field* field = engine::Registry::findField(*info, fieldName, self);
  EXPECT_NE(field, nullptr) << className << "." << fieldName;
  // The cast is unchecked: T must be exactly the member's type, such as MeshRef for "mesh", or the
  // write corrupts the component.
  return *static_cast<T*>(field->address(self));
}

class RenderComponentsTest : public ::testing::Test {
 protected:
  // Runs before every test, so registration has to bear being repeated within one process.
  void SetUp() override { engine::registerRenderComponents(); }
  void TearDown() override { engine::RenderAssets::clear(); }
  engine::Scene scene;
};

TEST_F(RenderComponentsTest, DataNamesTheMeshAndTheSharedMaterial) {
  auto red = std::make_shared<engine::Material>("Red", engine::Color::red());
  engine::RenderAssets::defineMaterial("Materials/Red", red);
  auto& a = scene.createObject("A").addComponent<engine::MeshRenderer>();
  auto& b = scene.createObject("B").addComponent<engine::MeshRenderer>();
  for (engine::MeshRenderer* r : {&a, &b}) {
    fieldOf<engine::MeshRef>(*r, "MeshRenderer", "mesh").name = "Capsule";
    fieldOf<engine::MaterialRef>(*r, "MeshRenderer", "material").name = "Materials/Red";
  }
  EXPECT_EQ(a.mesh(), engine::Mesh::primitive(engine::PrimitiveType::Capsule));
  EXPECT_EQ(a.material(), red);
  // Both renderers hold the same Material object, not copies, so a keyword enabled through one
  // shows through the other.
  b.material()->enableKeyword("_EMISSION");
  EXPECT_TRUE(a.material()->isKeywordEnabled("_EMISSION"));
}

TEST_F(RenderComponentsTest, UnknownNamesFallBackToNothingAndTheDefaultMaterial) {
  auto& r = scene.createObject("A").addComponent<engine::MeshRenderer>();
  fieldOf<engine::MeshRef>(r, "MeshRenderer", "mesh").name = "Teapot";
  fieldOf<engine::MaterialRef>(r, "MeshRenderer", "material").name = "Nowhere";
  // A missing mesh gives null, which callers must expect, while a missing material still gives a
  // usable one.
  EXPECT_EQ(r.mesh(), nullptr);
  EXPECT_EQ(r.material(), engine::Material::defaultMaterial());
}

TEST_F(RenderComponentsTest, MaterialsComeFromTheInstalledLoaderOnce) {
  int loads = 0;
  // The loader answers null for names it doesn't know. The count stays at 1 over three lookups of
  // "Green" because the first result is kept.
  engine::RenderAssets::setMaterialLoader([&](const std::string& name) {
    ++loads;
    return name == "Green" ? std::make_shared<engine::Material>(name, engine::Color::green()) : nullptr;
  });
  auto& r = scene.createObject("A").addComponent<engine::MeshRenderer>();
  r.setMaterial(engine::MaterialRef("Green"));
  EXPECT_EQ(r.material()->color, engine::Color::green());
  EXPECT_EQ(engine::RenderAssets::material("Green"), r.material());
  EXPECT_EQ(loads, 1);
}

TEST_F(RenderComponentsTest, MaterialIsADataAsset) {
  const engine::ClassInfo* info = engine::Registry::find("Material");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->asset);
  std::shared_ptr<void> made = info->makeAsset();
  void* self = made.get();
  const engine::Field* keywords = engine::Registry::findField(*info, "keywords", self);
  ASSERT_NE(keywords, nullptr);
  // Writing to the list through the registry skips the setters, so isKeywordEnabled() must see the
  // change without being told of it.
  static_cast<std::vector<std::string>*>(keywords->address(self))->push_back("_EMISSION");
  EXPECT_TRUE(static_cast<engine::Material*>(made.get())->isKeywordEnabled("_EMISSION"));
}

TEST_F(RenderComponentsTest, TerrainRendererIsAMeshRendererBuiltFromItsHeights) {
  engine::TerrainData data;
  data.resolution = 3;
  // A 3×3 grid of heights makes 2×2 squares of two triangles each, hence 8. Heights are fractions
  // of size.y, so 0.5 puts the top at half of it.
  data.heights.assign(9, 0.5f);
  auto& t = scene.createObject("Ground").addComponent<engine::TerrainRenderer>();
  // The component keeps a pointer rather than a copy, which is how the later edit to the heights
  // reaches it.
  fieldOf<const engine::TerrainData*>(t, "TerrainRenderer", "terrainData") = &data;
  fieldOf<engine::MaterialRef>(t, "TerrainRenderer", "material").name = "Ground";  // from the base
  ASSERT_NE(t.mesh(), nullptr);
  EXPECT_EQ(t.mesh()->triangleCount(), 8);
  EXPECT_NEAR(t.mesh()->boundsMax().y, 0.5f * data.size.y, 1e-5f);
  // Index 4 is the middle of the 3×3 grid; after rebuild() that one point lifts the top to the
  // full size.y.
  data.heights[4] = 1.0f;
  t.rebuild();
  EXPECT_NEAR(t.mesh()->boundsMax().y, data.size.y, 1e-5f);
}

// What a renderer uploads ahead of a first frame: each mesh once, as it is made, a terrain's as it builds;
// taken, the list starts over; untaken, it keeps the latest.
TEST_F(RenderComponentsTest, NewMeshesAreListedOnceForARendererToUploadAhead) {
  // Empties the shared list first, so that meshes made earlier don't upset the count below.
  engine::RenderAssets::takeNewMeshes();
  auto& a = scene.createObject("A").addComponent<engine::MeshRenderer>();
  auto& b = scene.createObject("B").addComponent<engine::MeshRenderer>();
  for (engine::MeshRenderer* r : {&a, &b}) {
    fieldOf<engine::MeshRef>(*r, "MeshRenderer", "mesh").name = "Cone";
    // prepare() takes an untyped pointer to the registered class. Here r already has that type;
    // the terrain goes through self() instead.
    engine::Registry::find("MeshRenderer")->prepare(r);
  }
  engine::TerrainData data;
  data.resolution = 3;
  data.heights.assign(9, 0.5f);
  auto& t = scene.createObject("Ground").addComponent<engine::TerrainRenderer>();
  fieldOf<const engine::TerrainData*>(t, "TerrainRenderer", "terrainData") = &data;
  const engine::ClassInfo* terrain = engine::Registry::find("TerrainRenderer");
  terrain->prepare(terrain->self(t));
  const auto made = engine::RenderAssets::takeNewMeshes();
  ASSERT_EQ(made.size(), 2u);
  // Entries are weak pointers, so being listed keeps no mesh alive and lock() is needed to reach
  // one. They stand in the order made: the shared cone, then the terrain.
  EXPECT_EQ(made[0].lock(), a.mesh());
  EXPECT_EQ(made[0].lock(), b.mesh());
  EXPECT_EQ(made[1].lock(), t.mesh());
  EXPECT_TRUE(engine::RenderAssets::takeNewMeshes().empty());

  const auto box = engine::RenderAssets::mesh("Box");
  // Adding one mesh over and over still fills the list, so madeMesh() itself drops no duplicates;
  // the limit alone holds the size at kMaxNew.
  for (std::size_t i = 0; i < engine::RenderAssets::kMaxNew + 5; ++i) engine::RenderAssets::madeMesh(box);
  const auto latest = engine::RenderAssets::takeNewMeshes();
  EXPECT_EQ(latest.size(), engine::RenderAssets::kMaxNew);
}

TEST_F(RenderComponentsTest, ParticleOperationsCanBeBound) {
  auto& p = scene.createObject("Fx").addComponent<engine::ParticleSystem>();
  fieldOf<int>(p, "ParticleSystem", "burstCount") = 6;
  scene.begin();
  // The operation is found by its name at run time, and true reports that it was. The burst of 6
  // proves that it also ran.
  EXPECT_TRUE(engine::Operations::call(p, "Play"));
  EXPECT_EQ(p.particleCount(), 6);
  EXPECT_TRUE(engine::Operations::call(p, "Clear"));
  EXPECT_EQ(p.particleCount(), 0);
}

}  // namespace
