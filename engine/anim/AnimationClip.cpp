#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

glm::vec3 AnimationClip::Track::sample(float time) const {
  if (keys.empty()) return glm::vec3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  auto prev = std::prev(next);
  const float span = next->time - prev->time;
  if (span <= 0.0f) return next->value;
  const float k = (time - prev->time) / span;
  return prev->value + (next->value - prev->value) * k;
}

void AnimationClip::sortByTime() {
  for (Track& t : tracks)
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
}

}  // namespace engine
