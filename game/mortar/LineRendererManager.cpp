/*
 * Copies the local positions of the listed objects into a line renderer, once per call, so objects
 * moved later need another call.
 */
#include "game/mortar/LineRendererManager.h"

#include "engine/core/Transform.h"
#include "engine/data/Registry.h"

namespace game {

void LineRendererManager::Register() {
  engine::registerComponent<LineRendererManager>("LineRendererManager")
      .field("_lineRenderer", &LineRendererManager::_lineRenderer)
      .field("_linePints", &LineRendererManager::_linePints)
      .op("DrowLine", &LineRendererManager::DrowLine);
}

void LineRendererManager::DrowLine() {
  if (!_lineRenderer) return;
  // The count covers destroyed entries too, so that point i keeps matching entry i.
  _lineRenderer->setPositionCount(static_cast<int>(_linePints.size()));
  for (std::size_t i = 0; i < _linePints.size(); ++i)
    if (_linePints[i])
      _lineRenderer->setPosition(static_cast<int>(i), _linePints[i]->transform().localPosition());
}

}  // namespace game
