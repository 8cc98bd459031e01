/*
 * Picks the next frame's pace from what the last one did and turns that pace into a frame rate.
 */
#include "engine/platform/FrameRest.h"

#include <algorithm>

namespace engine {

FrameNeed FrameRest::next(const FrameFacts& f) {
  if (f.input) lastInput_ = f.now;
  if (f.input || f.moving)
    need_ = FrameNeed::Full;
  else if (!f.pictureChanged)
    need_ = FrameNeed::Rest;
  else
    need_ = f.now - lastInput_ < kAmbientAfter ? FrameNeed::Full : FrameNeed::Ambient;
  return need_;
}

int FrameRest::rate(FrameNeed need, int target) {
  switch (need) {
    case FrameNeed::Full:
      return target;
    case FrameNeed::Ambient:
      // Without a positive target the ambient rate stands alone; otherwise the lower wins, so 60
      // gives 30 and 24 stays 24.
      return target > 0 ? std::min(target, kAmbientRate) : kAmbientRate;
    case FrameNeed::Rest:
      return target > 0 ? std::min(target, kRestRate) : kRestRate;
  }
  return target;
}

}  // namespace engine
