#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

class Input;

enum class TouchPhase { Start, Move, End, Cancel };

// One finger as a browser touch event lists it: every finger on the screen, and for an end or a cancel
// also the fingers that just left, which are the changed ones.
struct TouchPoint {
  int id = 0;
  bool changed = false;
  glm::dvec2 position{0.0};  // CSS pixels from the canvas's top-left corner
};

// Fingers to the primary pointer and the touch count. The first finger down is the pointer (press, drag,
// release where it left) until it lifts; fingers that join it only count. A cancelled touch ends like a
// lifted one, so nothing stays held, but clicks nothing.
class TouchTracker {
 public:
  void apply(TouchPhase phase, const std::vector<TouchPoint>& touches, glm::dvec2 cssSize,
             glm::ivec2 framebuffer, Input& input);
  // The fingers ended elsewhere (the page was hidden and Input released everything).
  void reset();

  std::optional<int> primary() const { return primary_; }
  int count() const { return count_; }

  // CSS pixels from the top-left corner to framebuffer pixels from the lower-left corner.
  static glm::vec2 toPixels(glm::dvec2 css, glm::dvec2 cssSize, glm::ivec2 framebuffer);

 private:
  std::optional<int> primary_;
  int count_ = 0;
};

}  // namespace engine
