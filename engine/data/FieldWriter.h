#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Registry.h"

namespace engine {

// Writes components and objects back as content JSON through the same field tables the loader reads with
// (the automation state dump). References come out as paths, assets as their files.
class FieldWriter {
 public:
  using Json = JsonFile::Json;

  static Json value(const FieldType& type, const void* at);
  // {"type": "<Class>", <field>: <value>, ...}; only "type" for a class without a field table.
  static Json component(const Component& component);
  // {<field>: <value>, ...} of a data asset or any object of a registered class.
  static Json fields(const ClassInfo& info, const void* self);
  // {"name", "active", "layer", "transform", "components", "children"}
  static Json object(const GameObject& object);
  // "Canvas/PlayScreen/ShootButton#Button"
  static std::string path(const Component& component);
};

}  // namespace engine
