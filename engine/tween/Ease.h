#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves shared by tweens and camera blends; each maps progress 0..1 to 0..1.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine
};

// Progress outside 0..1 is clamped.
float applyEase(Ease ease, float t);

// Names as scene data spells them: "Linear", "OutQuad", "InOutSine", ...
std::string_view easeName(Ease ease);
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace engine
