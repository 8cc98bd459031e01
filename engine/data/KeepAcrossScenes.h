#pragma once

#include "engine/core/Component.h"

namespace engine {

// Put on a root object in data to keep its tree when the scene changes.
class KeepAcrossScenes : public Component {
 public:
  void Awake() override;
};

}  // namespace engine
