#pragma once

namespace engine {

// Makes the camera rig known to scene data: "VirtualCamera", "BodyStage", "NoiseStage",
// "StateDrivenCamera", "CameraBrain".
void registerRigComponents();

}  // namespace engine
