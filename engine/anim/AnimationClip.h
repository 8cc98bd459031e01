#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One animation as plain data: keyframed local placement of objects under the animator and timed calls of
// named operations on the animator's own object.
struct AnimationClip {
  enum class Property { LocalPosition, LocalEulerAngles };

  struct Key {
    float time = 0.0f;
    glm::vec3 value{0.0f};
  };
  struct Track {
    std::string path;  // relative to the animator's object; empty for the object itself
    Property property = Property::LocalPosition;
    std::vector<Key> keys;  // in increasing time
  };
  struct Event {
    float time = 0.0f;
    std::string call;  // an operation called on every component of the object that offers it
    std::string arg;   // read as what the operation takes ("" for nothing)
  };

  std::string name;
  float duration = 1.0f;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<Event> events;

  void addTrack(std::string path, Property property, std::vector<Key> keys);
  void addEvent(float time, std::string call, std::string arg = {});

  // Linear between keys, held before the first and after the last.
  glm::vec3 sample(std::size_t track, float time) const;
  // Event indices in time order, ties in list order.
  std::vector<std::size_t> eventOrder() const;
  // Faults of the data as (field, what is wrong), the field named as data writes it ("tracks[2].keys[4]");
  // empty when the clip is sound.
  std::vector<std::pair<std::string, std::string>> problems() const;
};

}  // namespace engine
