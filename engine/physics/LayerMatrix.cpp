/*
 * Keeps one process-wide matrix, filled on first use with every bit set so that any two layers
 * meet until it is replaced.
 */
#include "engine/physics/LayerMatrix.h"

namespace engine {
namespace {

LayerMatrix& matrix() {
  static LayerMatrix m = [] {
    LayerMatrix all;
    all.fill(0xFFFFFFFFu);
    return all;
  }();
  return m;
}

}  // namespace

void setDefaultLayerMatrix(const LayerMatrix& m) {
  matrix() = m;
}

const LayerMatrix& defaultLayerMatrix() {
  return matrix();
}

}  // namespace engine
