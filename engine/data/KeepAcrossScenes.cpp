/*
 * On waking, asks the current runtime, if any, to keep the object.
 */
#include "engine/data/KeepAcrossScenes.h"

#include "engine/core/Runtime.h"

namespace engine {

void KeepAcrossScenes::Awake() {
  if (Runtime* runtime = Runtime::current()) runtime->keepAcrossScenes(gameObject());
}

}  // namespace engine
