#pragma once

#include <memory>

#include "engine/core/Scene.h"

namespace app {

// A throwaway scene, begun and a moment in, with one draw of every kind the renderer has: opaque,
// outlined, blended and glowing meshes, a decal, a line, particles, and UI images and text, clipped and
// not. The browser draws it once, unseen, before its first frame, while the page still shows its loading
// bar: the browser compiles each function of the game when it is first called, and a browser drawing in
// software (no GPU to use) builds the drawing code of each shader and state when it is first drawn with,
// in the queue the page's own pictures wait in. The start-up scene draws only UI, so without this the
// game scene's first frames would pay for all of that under the intro.
std::unique_ptr<engine::Scene> makeWarmUpScene();

}  // namespace app
