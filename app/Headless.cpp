/*
 * Installs input latching and scene drawing as runtime hooks, and clears both on destruction
 * because the render hook captures this object.
 */
#include "app/Headless.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"

namespace app {

Headless::Headless(engine::Runtime& runtime) : runtime_(runtime) {
  runtime_.onInput = [] { engine::Input::instance().beginFrame(); };
  runtime_.onRender = [this](engine::Scene& scene) { drawer_.draw(scene); };
}

Headless::~Headless() {
  runtime_.onInput = nullptr;
  runtime_.onRender = nullptr;
}

}  // namespace app
