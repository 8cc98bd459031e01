#include "engine/data/Registry.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// Each engine layer that offers components declares its register function in its own header and adds the
// call below. Explicit calls, because registrations in static initialisers of a static library are dropped
// by the linker when nothing else references their object file.
void registerEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  registerRenderComponents();
  registerUiComponents();
}

}  // namespace engine
