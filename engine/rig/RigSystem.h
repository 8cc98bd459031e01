#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/rig/CameraPose.h"

namespace engine {

class CameraBrain;
class Scene;
class StateDrivenCamera;
class VirtualCamera;

// The camera rig stage, after LateUpdate: moves the enabled virtual cameras, runs the state-driven cameras'
// choices and blends, and hands the winning pose to every camera brain. The winner is the state-driven camera
// of the highest priority with a live child, else the standalone virtual camera of the highest priority (a
// tie goes to the one enabled last).
class RigSystem : public SceneSystem {
 public:
  explicit RigSystem(Scene&) {}

  void afterLateUpdate() override;
  // The live pose changed this frame: a blend, a follow, noise.
  bool moving() const override { return moved_; }

  void add(VirtualCamera& camera);
  void remove(VirtualCamera& camera);
  void add(StateDrivenCamera& driver);
  void remove(StateDrivenCamera& driver);
  void add(CameraBrain& brain);
  void remove(CameraBrain& brain);

 private:
  std::vector<Ref<VirtualCamera>> cameras_;
  std::vector<Ref<StateDrivenCamera>> drivers_;
  std::vector<Ref<CameraBrain>> brains_;
  CameraPose lastPose_;
  VirtualCamera* lastLive_ = nullptr;
  bool moved_ = false;
};

}  // namespace engine
