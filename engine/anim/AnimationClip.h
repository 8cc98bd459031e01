#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Operations.h"

namespace engine {

// One animation as data: keyframed local placement of objects under the animator and timed calls of named
// operations on the animator's own object.
struct AnimationClip {
  enum class Property { LocalPosition, LocalEulerAngles };

  struct Key {
    float time = 0.0f;
    glm::vec3 value{0.0f};
  };

  struct Track {
    std::string path;  // relative to the animator's object; empty for the object itself
    Property property = Property::LocalPosition;
    std::vector<Key> keys;  // by time

    // Linear between keys, held before the first and after the last.
    glm::vec3 sample(float time) const;
  };

  struct Event {
    float time = 0.0f;
    std::string operation;  // called on every component of the animator's object that offers it
    OperationArg arg;
  };

  std::string name;
  float duration = 1.0f;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<Event> events;  // by time

  // Keys and events in time order; the animator relies on it.
  void sortByTime();
};

}  // namespace engine
