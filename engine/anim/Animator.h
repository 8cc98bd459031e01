#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// Plays one named state at a time. Advances by engine time in the frame loop's animator stage: writes the
// clip's tracks to the objects under it and fires each timed event once per play (once per loop when
// looping), however far a frame steps. Disabled, it holds its pose and time.
//
// A state may name an integer parameter; a variant of the state whose value equals that parameter plays
// instead of the state's own clip.
class Animator : public Component {
 public:
  // Scene data: a state is written by name, as its clip or as {"clip", "parameter", "variants"}.
  struct Variant {
    int value = 0;
    const AnimationClip* clip = nullptr;
  };
  struct State {
    const AnimationClip* clip = nullptr;
    std::string parameter;  // empty: no variants are chosen
    std::vector<Variant> variants;
  };

  // Replaces a state of the same name.
  void addState(const std::string& name, AnimationClip clip, const std::string& parameter = {});
  void addVariant(const std::string& state, int value, AnimationClip clip);
  bool hasState(const std::string& name) const { return indexOf(name) >= 0; }
  std::vector<std::string> stateNames() const;

  // Played at the first enable when nothing was played before; the first state when empty.
  const std::string& defaultState() const { return defaultState_; }
  void setDefaultState(std::string name) { defaultState_ = std::move(name); }
  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }

  // Starts the state from its beginning, also when it is the current one.
  void play(const std::string& state);
  // May switch the current state to another variant; the new clip goes on at the same normalized time.
  void setInteger(const std::string& name, int value);
  int integer(const std::string& name) const;

  // Empty before anything played.
  const std::string& currentState() const;
  const AnimationClip* currentClip() const { return clip_; }
  // Seconds into the current loop of the clip.
  float stateTime() const { return time_; }
  // Whole loops completed plus the fraction of the current one; 1 at the end of a clip that does not loop.
  float normalizedTime() const;

  void OnEnable() override;
  void OnDisable() override;

  // The animator stage: called by the AnimatorSystem.
  void advance(float deltaTime);

 private:
  friend void registerAnimComponents();

  int indexOf(const std::string& name) const;
  const std::string& parameterOf(int state) const;
  int variantFor(int state) const;
  const AnimationClip* clipOf(int state, int variant) const;
  void enter(int state, int variant, float time);
  void bindTracks();
  void applyPose();
  // False when the event changed the state or switched this animator off.
  bool fire(std::size_t event, unsigned serial);
  bool current(unsigned serial) const;
  void warnOnce(const std::string& key, const std::string& message);

  // Scene data: the states by name, in file order.
  std::vector<std::pair<std::string, State>> states_;
  std::string defaultState_;
  float speed_ = 1.0f;

  std::vector<std::unique_ptr<AnimationClip>> owned_;  // clips given in code; kept while the animator lives
  std::map<std::string, int> integers_;

  int state_ = -1;
  int variant_ = -1;
  const AnimationClip* clip_ = nullptr;
  std::vector<std::size_t> order_;  // the clip's events by time
  float time_ = 0.0f;
  int loops_ = 0;
  std::size_t nextEvent_ = 0;  // into order_
  unsigned serial_ = 0;        // bumped on every change of state or clip
  std::vector<Ref<Transform>> bound_;
  std::set<std::string> warned_;
};

}  // namespace engine
