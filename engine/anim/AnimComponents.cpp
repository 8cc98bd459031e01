#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/data/Registry.h"

namespace engine {

void registerAnimComponents() {
  using Clip = AnimationClip;
  registerAsset<Clip>("AnimationClip")
      .field("name", &Clip::name)
      .field("duration", &Clip::duration)
      .field("loop", &Clip::loop)
      .field("trackPaths", &Clip::trackPaths)
      .enumField("trackProperties", &Clip::trackProperties,
                 {{"LocalPosition", Clip::Property::LocalPosition},
                  {"LocalEulerAngles", Clip::Property::LocalEulerAngles}})
      .field("trackTimes", &Clip::trackTimes)
      .field("trackValues", &Clip::trackValues)
      .field("eventTimes", &Clip::eventTimes)
      .field("eventOperations", &Clip::eventOperations)
      .field("eventArgs", &Clip::eventArgs);

  registerComponent<Animator>("Animator")
      .field("states", &Animator::states_)
      .field("clips", &Animator::clips_)
      .field("parameters", &Animator::parameters_)
      .field("variantStates", &Animator::variantStates_)
      .field("variantValues", &Animator::variantValues_)
      .field("variantClips", &Animator::variantClips_)
      .field("defaultState", &Animator::defaultState_)
      .field("speed", &Animator::speed_)
      .op("Play", &Animator::play);
}

}  // namespace engine
