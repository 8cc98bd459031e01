#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <ostream>

namespace engine {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
}  // namespace engine
namespace glm {
inline void PrintTo(const vec2& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

// A begun scene with one canvas on the 1080×1920 reference screen; elements are built in code.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::reset();
    engine::Input::instance().reset();
    scene.begin();
    canvas = &scene.createObject("Canvas");
    canvas->addComponent<engine::RectTransform>();
    canvas->addComponent<engine::Canvas>();
  }
  void TearDown() override {
    engine::Screen::reset();
    engine::Input::instance().reset();
  }

  engine::UiSystem& ui() { return scene.system<engine::UiSystem>(); }

  // An element of `size` at `position` from the anchor (both anchors at `anchor`), pivot in the middle.
  engine::RectTransform& element(const std::string& name, engine::GameObject* parent, glm::vec2 anchor,
                                 glm::vec2 position, glm::vec2 size) {
    engine::GameObject& o = scene.createObject(name, &(parent ? parent : canvas)->transform());
    auto& r = o.addComponent<engine::RectTransform>();
    r.setAnchors(anchor, anchor);
    r.setSizeDelta(size);
    r.setAnchoredPosition(position);
    return r;
  }
  // The same with an image, a raycast target.
  engine::UiImage& image(const std::string& name, engine::GameObject* parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size) {
    return element(name, parent, anchor, position, size).gameObject().addComponent<engine::UiImage>();
  }

  // Runs Input's frame edge and the UI's input stage, as the frame loop does.
  void frame() {
    engine::Input::instance().beginFrame();
    ui().input();
  }

  engine::Scene scene;
  engine::GameObject* canvas = nullptr;
};
