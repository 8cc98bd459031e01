#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  int axis() const override { return 1; }
};

}  // namespace engine
