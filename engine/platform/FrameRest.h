#pragma once

namespace engine {

// How soon the next frame is wanted, decided from what the last one did.
enum class FrameNeed {
  Full,     // at the target rate
  Ambient,  // only looping idle motion, no input for a while: a slower even rate
  Rest,     // nothing on screen changed: draw nothing, look again now and then or at the next input
};

// One frame's facts, as the frame loop saw them.
struct FrameFacts {
  double now = 0.0;            // real seconds
  bool input = false;          // a pointer, touch or key event was applied
  bool pictureChanged = true;  // what was drawn differs from the frame before
  bool moving = false;         // tweens, awake bodies, camera moves, one-shot animations, particles
};

// The engine's side of resting: says what the next frame needs; the platform loop (desktop pacer or the
// browser's frame callback) decides how to wait for it.
class FrameRest {
 public:
  static constexpr double kAmbientAfter = 2.0;  // seconds without input before idle loops slow down
  static constexpr int kAmbientRate = 30;
  static constexpr int kRestRate = 20;  // how often a resting loop still runs the game's clocks

  FrameNeed next(const FrameFacts& facts);
  FrameNeed need() const { return need_; }
  // The frame rate to pace at for a need, given the game's target.
  static int rate(FrameNeed need, int target);

 private:
  FrameNeed need_ = FrameNeed::Full;
  double lastInput_ = -1e9;
};

}  // namespace engine
