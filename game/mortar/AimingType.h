#pragma once

namespace game {

// Which of the two sliders: the heading, or the launch power and barrel tilt.
enum class AimingType : int { Horizontal = 0, Vertical = 1 };

}  // namespace game
