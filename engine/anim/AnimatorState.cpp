/*
 * Looks up the first variant holding a parameter value and maps its index to a clip, with the
 * state's own clip for any index out of range.
 */
#include "engine/anim/AnimatorState.h"

namespace engine {

int AnimatorState::variantFor(int parameterValue) const {
  for (std::size_t i = 0; i < variants.size(); ++i)
    if (variants[i].value == parameterValue) return static_cast<int>(i);
  return -1;
}

const AnimationClip& AnimatorState::clipOf(int variant) const {
  if (variant >= 0 && variant < static_cast<int>(variants.size())) return variants[variant].clip;
  return clip;
}

}  // namespace engine
