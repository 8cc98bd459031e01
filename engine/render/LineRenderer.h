#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A polyline through world points, drawn by the renderer while the component is enabled.
class LineRenderer : public Component {
 public:
  int positionCount() const { return static_cast<int>(points_.size()); }
  void setPositionCount(int count) { points_.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }
  void setPosition(int index, const glm::vec3& p) {
    if (index >= 0 && index < positionCount()) points_[static_cast<std::size_t>(index)] = p;
  }
  void setPositions(std::vector<glm::vec3> points) { points_ = std::move(points); }
  const std::vector<glm::vec3>& positions() const { return points_; }

  float width = 0.1f;
  Color color = Color::white();

 private:
  std::vector<glm::vec3> points_;
};

}  // namespace engine
