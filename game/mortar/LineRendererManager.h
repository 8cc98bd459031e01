#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"

namespace game {

// Draws a polyline through the local positions of a list of scene objects (the level map's path).
class LineRendererManager : public engine::Component {
 public:
  static void Register();

  engine::Ref<engine::LineRenderer> _lineRenderer;
  std::vector<engine::Ref<engine::GameObject>> _linePints;

  void Start() override {}
  // Point i of the line becomes the local position of entry i. A destroyed entry leaves its point as it was.
  void DrowLine();
};

}  // namespace game
