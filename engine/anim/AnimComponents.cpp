/*
 * Describes animation clips and the animator to the registry that scene data is read through. Each
 * record is described ahead of the type that holds it: keys, then tracks and events, then the
 * clip, and likewise variants, then states, then the animator.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/data/Registry.h"

namespace engine {

void registerAnimComponents() {
  using Clip = AnimationClip;
  registerRecord<Clip::Key>("AnimationKey")
      .field("time", &Clip::Key::time)
      .required()
      .field("value", &Clip::Key::value)
      .required()
      .asList();
  // The path may be left out: it then keeps its empty default, which means the animator's own
  // object.
  registerRecord<Clip::Track>("AnimationTrack")
      .field("path", &Clip::Track::path)
      .enumField("property", &Clip::Track::property,
                 {{"LocalPosition", Clip::Property::LocalPosition},
                  {"LocalEulerAngles", Clip::Property::LocalEulerAngles}})
      .required()
      .field("keys", &Clip::Track::keys)
      .required();
  registerRecord<Clip::Event>("AnimationEvent")
      .field("time", &Clip::Event::time)
      .required()
      .field("call", &Clip::Event::call)
      .required()
      .field("arg", &Clip::Event::arg);
  // No field is required, so an omitted duration stays at 1 second; the check hands over the
  // clip's own list of problems.
  registerAsset<Clip>("AnimationClip")
      .field("name", &Clip::name)
      .field("duration", &Clip::duration)
      .field("loop", &Clip::loop)
      .field("tracks", &Clip::tracks)
      .field("events", &Clip::events)
      .check([](const Clip& clip) { return clip.problems(); });

  registerRecord<Animator::Variant>("AnimatorVariant")
      .field("value", &Animator::Variant::value)
      .required()
      .field("clip", &Animator::Variant::clip)
      .required();
  // Only the clip is required, and it is also the field the shorthand names.
  registerRecord<Animator::State>("AnimatorState")
      .field("clip", &Animator::State::clip)
      .required()
      .field("parameter", &Animator::State::parameter)
      .field("variants", &Animator::State::variants)
      .shorthand("clip");
  registerComponent<Animator>("Animator")
      .field("states", &Animator::states_)
      .field("defaultState", &Animator::defaultState_)
      .field("speed", &Animator::speed_)
      .op("Play", &Animator::play);
}

}  // namespace engine
