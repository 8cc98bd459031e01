#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// Plays one named state at a time. Advances by engine time in the frame loop's animator stage: writes the
// clip's tracks to the objects under it and fires each timed event once per play (once per loop when
// looping), however far a frame steps. Disabled, it holds its pose and time.
class Animator : public Component {
 public:
  const std::vector<AnimatorState>& states() const { return states_; }
  void setStates(std::vector<AnimatorState> states);
  void addState(AnimatorState state);
  bool hasState(const std::string& name) const { return indexOf(name) >= 0; }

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
  const AnimationClip* currentClip() const;
  // Seconds into the current loop of the clip.
  float stateTime() const { return time_; }
  // Whole loops completed plus the fraction of the current one; 1 at the end of a clip that does not loop.
  float normalizedTime() const;

  void OnEnable() override;
  void OnDisable() override;

  // The animator stage: called by the AnimatorSystem.
  void advance(float deltaTime);

 private:
  int indexOf(const std::string& name) const;
  void enter(int state, int variant, float time);
  void bindTracks();
  void applyPose();
  // False when the event changed the state or switched this animator off.
  bool fire(const AnimationClip::Event& event, unsigned serial);
  bool current(unsigned serial) const;

  std::vector<AnimatorState> states_;
  std::string defaultState_;
  float speed_ = 1.0f;
  std::map<std::string, int> integers_;

  int state_ = -1;
  int variant_ = -1;
  float time_ = 0.0f;
  int loops_ = 0;
  std::size_t nextEvent_ = 0;
  unsigned serial_ = 0;  // bumped on every change of state or clip
  std::vector<Ref<Transform>> bound_;
  std::set<std::string> warned_;
};

}  // namespace engine
