#include "engine/EngineComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/data/KeepAcrossScenes.h"
#include "engine/data/Registry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/rig/RigComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// Each engine module that offers components declares its register function in its own header and adds the
// call below. Explicit calls, because registrations in static initialisers of a static library are dropped
// by the linker when nothing else references their object file.
void registerEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  // Named so paths can say "Object#Transform"; objects set it through their "transform" key.
  registerComponent<Transform>("Transform");
  registerComponent<KeepAcrossScenes>("KeepAcrossScenes");
  registerRenderComponents();
  registerUiComponents();
  registerAnimComponents();
  registerRigComponents();
  registerPhysicsComponents();
  registerAudioComponents();
}

}  // namespace engine
