/*
 * Builds, samples and checks keyframed clips. Sampling relies on keys being in increasing time,
 * which adding a track does not enforce; problems() is what reports a break of that order.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <numeric>
#include <sstream>

namespace engine {
namespace {

// Stream output keeps messages short: 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string seconds(float t) {
  std::ostringstream out;
  out << t;
  return out.str();
}

}  // namespace

void AnimationClip::addTrack(std::string path, Property property, std::vector<Key> keys) {
  tracks.push_back(Track{std::move(path), property, std::move(keys)});
}

void AnimationClip::addEvent(float time, std::string call, std::string arg) {
  events.push_back(Event{time, std::move(call), std::move(arg)});
}

// The track index must be valid, as it is not checked. With keys of value 0 at time 1 and 10 at
// time 3, time 1.5 is a quarter of the way and gives 2.5.
glm::vec3 AnimationClip::sample(std::size_t track, float time) const {
  const std::vector<Key>& keys = tracks[track].keys;
  if (keys.empty()) return glm::vec3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above leave a time strictly between the first and last key, so in sorted keys
  // the one found has a predecessor and is not end(). Where two inner keys share a time, sampling
  // exactly there gives the later one's value.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}

// Sorts indices and leaves the events in place: times 2, 1, 1 give the order 1, 2, 0.
std::vector<std::size_t> AnimationClip::eventOrder() const {
  std::vector<std::size_t> order(events.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [this](std::size_t a, std::size_t b) { return events[a].time < events[b].time; });
  return order;
}

std::vector<std::pair<std::string, std::string>> AnimationClip::problems() const {
  std::vector<std::pair<std::string, std::string>> out;
  if (duration < 0.0f) out.emplace_back("duration", "is negative");
  if (loop && duration <= 0.0f) out.emplace_back("duration", "must be above 0 for a looping clip");
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const std::vector<Key>& keys = tracks[t].keys;
    // Starts at the second key, so empty and single-key tracks pass; equal times pass too.
    for (std::size_t k = 1; k < keys.size(); ++k)
      if (keys[k].time < keys[k - 1].time)
        out.emplace_back("tracks[" + std::to_string(t) + "].keys[" + std::to_string(k) + "]",
                         "its time " + seconds(keys[k].time) + " comes before the key ahead of it (" +
                             seconds(keys[k - 1].time) + "); keys go in increasing time");
  }
  for (std::size_t i = 0; i < events.size(); ++i)
    if (events[i].time < 0.0f || events[i].time > std::max(duration, 0.0f))
      out.emplace_back("events[" + std::to_string(i) + "].time", "lies outside the clip (0 to its duration)");
  return out;
}

}  // namespace engine
