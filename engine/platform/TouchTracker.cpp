/*
 * Turns each browser touch event into pointer events for the one finger held in primary_, followed
 * by the touch count when it differs from the last one fed.
 */
#include "engine/platform/TouchTracker.h"

#include "engine/platform/Input.h"

namespace engine {

glm::vec2 TouchTracker::toPixels(glm::dvec2 css, glm::dvec2 cssSize, glm::ivec2 fb) {
  const double sx = cssSize.x > 0 ? fb.x / cssSize.x : 1.0;
  const double sy = cssSize.y > 0 ? fb.y / cssSize.y : 1.0;
  // With a 400 by 800 CSS canvas and an 800 by 1600 framebuffer, (100, 200) becomes (200, 1200).
  return {static_cast<float>(css.x * sx), static_cast<float>(fb.y - css.y * sy)};
}

void TouchTracker::apply(TouchPhase phase, const std::vector<TouchPoint>& touches, glm::dvec2 cssSize,
                         glm::ivec2 fb, Input& input) {
  const bool ending = phase == TouchPhase::End || phase == TouchPhase::Cancel;
  int onScreen = 0;
  for (const TouchPoint& t : touches)
    if (!(ending && t.changed)) ++onScreen;

  for (const TouchPoint& t : touches) {
    if (!t.changed) continue;
    const glm::vec2 at = toPixels(t.position, cssSize, fb);
    if (phase == TouchPhase::Start) {
      // When the primary finger lifts, one already down does not take over; the pointer waits for
      // a new Start.
      if (!primary_) {
        primary_ = t.id;
        input.feedPointerDown(at.x, at.y);
      }
    } else if (primary_ && *primary_ == t.id) {
      if (phase == TouchPhase::Move) {
        input.feedPointerMove(at.x, at.y);
      } else {
        if (phase == TouchPhase::End)
          input.feedPointerUp(at.x, at.y);
        else
          input.feedPointerCancel(at.x, at.y);
        primary_.reset();
      }
    }
  }
  if (onScreen != count_) {
    count_ = onScreen;
    input.feedTouchCount(count_);
  }
}

// Feeds nothing, so Input must have ended its own press and touches.
void TouchTracker::reset() {
  primary_.reset();
  count_ = 0;
}

}  // namespace engine
