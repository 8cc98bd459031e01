#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

// One animation as plain data: keyframed local placement of objects under the animator and timed calls of
// named operations on the animator's own object. Tracks and events are parallel lists, the way scene data
// writes them: entry i of each track list belongs to track i, and so on.
struct AnimationClip {
  enum class Property { LocalPosition, LocalEulerAngles };

  struct Key {
    float time = 0.0f;
    glm::vec3 value{0.0f};
  };

  std::string name;
  float duration = 1.0f;
  bool loop = false;

  std::vector<std::string> trackPaths;  // relative to the animator's object; empty for the object itself
  std::vector<Property> trackProperties;
  std::vector<std::vector<float>> trackTimes;  // increasing
  std::vector<std::vector<glm::vec3>> trackValues;

  std::vector<float> eventTimes;
  std::vector<std::string> eventOperations;  // called on every component of the object that offers it
  std::vector<std::string> eventArgs;        // optional; read as what the operation takes ("" for nothing)

  void addTrack(std::string path, Property property, const std::vector<Key>& keys);
  void addEvent(float time, std::string operation, std::string arg = {});

  // Entries every track list has (events: times and operations).
  std::size_t trackCount() const;
  std::size_t eventCount() const;
  const std::string& eventArg(std::size_t event) const;

  // Linear between keys, held before the first and after the last.
  glm::vec3 sample(std::size_t track, float time) const;
  // Event indices in time order, ties in list order.
  std::vector<std::size_t> eventOrder() const;
  // Faults of the data, each naming its field; empty when the clip is sound.
  std::vector<std::string> problems() const;
};

}  // namespace engine
