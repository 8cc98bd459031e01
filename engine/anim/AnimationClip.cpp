#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

std::string count(const char* field, std::size_t n) {
  return "\"" + std::string(field) + "\" has " + std::to_string(n);
}

}  // namespace

void AnimationClip::addTrack(std::string path, Property property, const std::vector<Key>& keys) {
  trackPaths.push_back(std::move(path));
  trackProperties.push_back(property);
  auto& times = trackTimes.emplace_back();
  auto& values = trackValues.emplace_back();
  for (const Key& k : keys) {
    times.push_back(k.time);
    values.push_back(k.value);
  }
}

void AnimationClip::addEvent(float time, std::string operation, std::string arg) {
  eventArgs.resize(eventTimes.size());
  eventTimes.push_back(time);
  eventOperations.push_back(std::move(operation));
  eventArgs.push_back(std::move(arg));
}

std::size_t AnimationClip::trackCount() const {
  return std::min({trackPaths.size(), trackProperties.size(), trackTimes.size(), trackValues.size()});
}

std::size_t AnimationClip::eventCount() const {
  return std::min(eventTimes.size(), eventOperations.size());
}

const std::string& AnimationClip::eventArg(std::size_t event) const {
  static const std::string none;
  return event < eventArgs.size() ? eventArgs[event] : none;
}

glm::vec3 AnimationClip::sample(std::size_t track, float time) const {
  const auto& times = trackTimes[track];
  const auto& values = trackValues[track];
  const std::size_t n = std::min(times.size(), values.size());
  if (n == 0) return glm::vec3(0.0f);
  if (time <= times[0]) return values[0];
  if (time >= times[n - 1]) return values[n - 1];
  const std::size_t next =
      static_cast<std::size_t>(std::upper_bound(times.begin(), times.begin() + n, time) - times.begin());
  const std::size_t prev = next - 1;
  const float span = times[next] - times[prev];
  if (span <= 0.0f) return values[next];
  return values[prev] + (values[next] - values[prev]) * ((time - times[prev]) / span);
}

std::vector<std::size_t> AnimationClip::eventOrder() const {
  std::vector<std::size_t> order(eventCount());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [this](std::size_t a, std::size_t b) { return eventTimes[a] < eventTimes[b]; });
  return order;
}

std::vector<std::string> AnimationClip::problems() const {
  std::vector<std::string> out;
  const std::size_t tracks = trackPaths.size();
  if (trackProperties.size() != tracks || trackTimes.size() != tracks || trackValues.size() != tracks)
    out.push_back(count("trackPaths", tracks) + " entries, " +
                  count("trackProperties", trackProperties.size()) + ", " +
                  count("trackTimes", trackTimes.size()) + ", " + count("trackValues", trackValues.size()));
  for (std::size_t i = 0; i < std::min(trackTimes.size(), trackValues.size()); ++i) {
    const std::string at = "[" + std::to_string(i) + "]";
    if (trackTimes[i].size() != trackValues[i].size())
      out.push_back("\"trackTimes\"" + at + " has " + std::to_string(trackTimes[i].size()) + " keys, " +
                    "\"trackValues\"" + at + " " + std::to_string(trackValues[i].size()));
    if (!std::is_sorted(trackTimes[i].begin(), trackTimes[i].end()))
      out.push_back("\"trackTimes\"" + at + " is not in increasing order");
  }
  if (eventOperations.size() != eventTimes.size() || eventArgs.size() > eventTimes.size())
    out.push_back(count("eventTimes", eventTimes.size()) + " entries, " +
                  count("eventOperations", eventOperations.size()) + ", " +
                  count("eventArgs", eventArgs.size()));
  if (duration < 0.0f) out.push_back("\"duration\" is negative");
  if (loop && duration <= 0.0f) out.push_back("\"duration\" must be above 0 for a looping clip");
  for (std::size_t i = 0; i < eventTimes.size(); ++i)
    if (eventTimes[i] < 0.0f || eventTimes[i] > std::max(duration, 0.0f))
      out.push_back("\"eventTimes\"[" + std::to_string(i) + "] lies outside the clip (0 to its duration)");
  return out;
}

}  // namespace engine
