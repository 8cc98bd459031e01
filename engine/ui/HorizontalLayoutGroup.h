#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children left to right.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  int axis() const override { return 0; }
};

}  // namespace engine
