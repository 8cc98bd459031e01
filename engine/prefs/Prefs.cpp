/*
 * Routes preference calls to the installed store, or to an in-memory one owned here while none is
 * installed.
 */
#include "engine/prefs/Prefs.h"

#include <memory>

#include "engine/prefs/MemoryPreferences.h"

namespace engine {
namespace {

std::unique_ptr<MemoryPreferences>& fallback() {
  static std::unique_ptr<MemoryPreferences> store = std::make_unique<MemoryPreferences>();
  return store;
}
PreferencesStore*& active() {
  static PreferencesStore* store = nullptr;
  return store;
}

}  // namespace

PreferencesStore& Prefs::store() {
  return active() ? *active() : *fallback();
}

void Prefs::use(PreferencesStore& store) {
  active() = &store;
}

void Prefs::reset() {
  active() = nullptr;
  // This destroys the old fallback, so a reference store() gave to it must not be used afterwards.
  fallback() = std::make_unique<MemoryPreferences>();
}

}  // namespace engine
