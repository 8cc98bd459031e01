#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// A named state of an animator. When `parameter` names an integer parameter and a variant carries its current
// value, that variant's clip plays instead of `clip`.
struct AnimatorState {
  struct Variant {
    int value = 0;
    AnimationClip clip;
  };

  std::string name;
  AnimationClip clip;
  std::string parameter;
  std::vector<Variant> variants;

  // -1 for the state's own clip.
  int variantFor(int parameterValue) const;
  const AnimationClip& clipOf(int variant) const;
};

}  // namespace engine
