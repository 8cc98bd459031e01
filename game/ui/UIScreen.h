#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/BaseMode.h"

namespace game {

using SceneObjects = std::vector<engine::Ref<engine::GameObject>>;

// A screen is the list of scene objects shown together. It shares the UI manager's list rather than copying
// it. The eight screens differ only in their list.
class UIScreen : public BaseMode<const SceneObjects*> {
 public:
  using BaseMode::BaseMode;

  void On() override {
    for (const auto& object : *_main)
      if (object) object->setActive(true);
  }
  void Off() override {
    for (const auto& object : *_main)
      if (object) object->setActive(false);
  }
};

}  // namespace game
