#pragma once

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

// Writes a field the way the scene loader does: by name, through the class's field table. `self` is an
// instance of the registered class (a data asset, or what ClassInfo::self gives for a component).
template <class V>
void setField(const char* className, void* self, const char* field, const V& value) {
  const engine::ClassInfo* info = engine::Registry::find(className);
  ASSERT_NE(info, nullptr) << className;
  const engine::Field* f = engine::Registry::findField(*info, field, self);
  ASSERT_NE(f, nullptr) << className << "." << field;
  *static_cast<V*>(f->address(self)) = value;
}

template <class V>
void setField(engine::Component& c, const char* className, const char* field, const V& value) {
  const engine::ClassInfo* info = engine::Registry::find(className);
  ASSERT_NE(info, nullptr) << className;
  setField(className, info->self(c), field, value);
}
