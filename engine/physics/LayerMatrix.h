#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which layers meet in physics (bit b of entry a), as the content says; every world starts from it.
// All pairs meet until the content sets it.
using LayerMatrix = std::array<std::uint32_t, 32>;
void setDefaultLayerMatrix(const LayerMatrix& matrix);
const LayerMatrix& defaultLayerMatrix();

}  // namespace engine
