#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ResourceRef.h"

namespace engine {

// Decodes clips the scene plays only later (a shell's whistle, a win sting), one a frame from the first
// frame on, so the frame that first plays one does not also decode it. A compressed clip takes milliseconds
// to decode. A clip that fails is logged once, as when it is played.
class AudioPreload : public Component {
 public:
  std::vector<ClipRef> clips;

  void Update() override;
  bool done() const { return next_ >= clips.size(); }

 private:
  std::size_t next_ = 0;
};

}  // namespace engine
