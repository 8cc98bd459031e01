/*
 * Ties the names used in scene data to the fields of the rig's components. Most of those fields
 * are private, so the classes name this function as a friend to let it take their member pointers.
 */
#include "engine/rig/RigComponents.h"

#include <initializer_list>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/data/Registry.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/StateDrivenCamera.h"
#include "engine/rig/VirtualCamera.h"

namespace engine {
namespace {

// Shared by both ease fields below, so a name means the same curve in a custom blend as in the
// default one.
const std::initializer_list<std::pair<const char*, Ease>> kEases = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},   {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
};

}  // namespace

void registerRigComponents() {
  registerComponent<VirtualCamera>("VirtualCamera")
      .field("follow", &VirtualCamera::follow_)
      .field("lookAt", &VirtualCamera::lookAt_)
      .field("priority", &VirtualCamera::priority_)
      .field("fieldOfView", &VirtualCamera::fieldOfView_);

  registerComponent<BodyStage>("BodyStage").field("followOffset", &BodyStage::followOffset_);

  registerComponent<NoiseStage>("NoiseStage")
      .field("amplitudeGain", &NoiseStage::amplitudeGain_)
      .field("frequencyGain", &NoiseStage::frequencyGain_)
      .field("positionAmplitude", &NoiseStage::positionAmplitude_)
      .field("rotationAmplitude", &NoiseStage::rotationAmplitude_)
      .field("frequency", &NoiseStage::frequency_)
      .field("seed", &NoiseStage::seed_);

  using Blend = StateDrivenCamera::CustomBlend;
  // Describes one element of the "blends" list that StateDrivenCamera declares below. The ease is
  // not marked required; its member initializer is InOutSine.
  registerRecord<Blend>("CameraBlend")
      .field("from", &Blend::from)
      .required()
      .field("to", &Blend::to)
      .required()
      .field("seconds", &Blend::seconds)
      .required()
      .enumField("ease", &Blend::ease, kEases);
  // The states list is bound directly, not through map(), which would replace an entry of the same
  // name. If data repeats a state, cameraFor() returns the first match.
  registerComponent<StateDrivenCamera>("StateDrivenCamera")
      .field("animatedTarget", &StateDrivenCamera::animatedTarget_)
      .field("states", &StateDrivenCamera::states_)
      .field("defaultBlend", &StateDrivenCamera::defaultBlend_)
      .enumField("defaultBlendEase", &StateDrivenCamera::defaultBlendEase_, kEases)
      .field("blends", &StateDrivenCamera::blends_)
      .field("priority", &StateDrivenCamera::priority_);

  // No fields: what a brain holds is written at run time by apply().
  registerComponent<CameraBrain>("CameraBrain");
}

}  // namespace engine
