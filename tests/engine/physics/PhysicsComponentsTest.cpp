/*
 * Checks that physics components can be described and filled in by name through the Registry, the
 * way scene data does it. One test compares the kinds and targets of registered fields, the other
 * builds a component and writes to it through field addresses. Both call
 * registerEngineComponents() before any lookup, so each can run alone, and repeating the call must
 * do no harm.
 */
#include "engine/EngineComponents.h"
#include "engine/physics/PhysicsComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

namespace {

using K = engine::FieldKind;

// Returns null for an unknown class, which the caller's assertion turns into a readable failure. A
// null self is enough here because only the field's description is read, never its address.
const engine::Field* fieldOf(const char* cls, const char* field) {
  const engine::ClassInfo* info = engine::Registry::find(cls);
  if (!info) return nullptr;
  void* self = nullptr;
  return engine::Registry::findField(*info, field, self);
}

TEST(PhysicsComponentsTest, SceneDataNamesEveryPhysicsField) {
  engine::registerEngineComponents();
  struct Expect {
    const char* cls;
    const char* field;
    K kind;
  };
  const Expect expected[] = {
      {"Rigidbody", "mass", K::Float},           {"Rigidbody", "useGravity", K::Bool},
      {"Rigidbody", "isKinematic", K::Bool},     {"Rigidbody", "drag", K::Float},
      {"BoxCollider", "isTrigger", K::Bool},     {"BoxCollider", "center", K::Vec3},
      {"BoxCollider", "size", K::Vec3},          {"SphereCollider", "radius", K::Float},
      {"SphereCollider", "isTrigger", K::Bool},  {"CapsuleCollider", "height", K::Float},
      {"CapsuleCollider", "direction", K::Enum}, {"MeshCollider", "vertices", K::List},
      {"MeshCollider", "triangles", K::List},    {"TerrainCollider", "terrainData", K::AssetRef},
      {"TerrainData", "heights", K::List},       {"ConeTwistJoint", "connectedBody", K::ComponentRef},
      {"ConeTwistJoint", "twistSpan", K::Float},
  };
  for (const Expect& e : expected) {
    const engine::Field* f = fieldOf(e.cls, e.field);
    // This has to be an ASSERT: the next line dereferences f.
    ASSERT_NE(f, nullptr) << e.cls << "." << e.field;
    EXPECT_EQ(f->type->kind, e.kind) << e.cls << "." << e.field;
  }
  // The kind only says that a field is a reference; the target tells which type it accepts.
  EXPECT_EQ(fieldOf("TerrainCollider", "terrainData")->type->target, typeid(engine::TerrainData));
  EXPECT_TRUE(fieldOf("TerrainCollider", "terrainData")->required);
  EXPECT_EQ(fieldOf("ConeTwistJoint", "connectedBody")->type->target, typeid(engine::Rigidbody));
  EXPECT_EQ(fieldOf("CapsuleCollider", "direction")->type->enumValues[2],
            (std::pair<std::string, long long>{"Z", 2}));
}

TEST(PhysicsComponentsTest, FieldsWriteIntoTheComponentsDataBuilds) {
  engine::registerEngineComponents();
  const engine::ClassInfo& box = *engine::Registry::find("BoxCollider");
  auto made = box.makeComponent();
  // The cast to a reference throws if the factory built some other type, so the test fails here
  // instead of writing into the wrong object.
  auto& collider = dynamic_cast<engine::BoxCollider&>(*made);
  void* at = box.self(collider);
  *static_cast<bool*>(engine::Registry::findField(box, "isTrigger", at)->address(at)) = true;
  // The start address is fetched anew for each lookup, so the second write does not depend on what
  // the first did with it. The pointer from address() is untyped, and the cast must match the
  // field's registered kind.
  at = box.self(collider);
  *static_cast<glm::vec3*>(engine::Registry::findField(box, "size", at)->address(at)) = {2, 3, 4};
  EXPECT_TRUE(collider.isTrigger);
  EXPECT_EQ(collider.size, glm::vec3(2, 3, 4));
  EXPECT_EQ(engine::Registry::find("Collider")->makeComponent, nullptr);  // abstract
}

}  // namespace
