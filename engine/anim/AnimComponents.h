#pragma once

namespace engine {

// Makes the animator and animation clips known to scene data ("Animator", asset "AnimationClip").
void registerAnimComponents();

}  // namespace engine
