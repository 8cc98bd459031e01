/*
 * Turns a square grid of terrain samples into a Bullet heightfield and fills a HeightGrid that
 * describes the same field. Both read the scaled heights held in the returned ColliderShape, so
 * that vector must not be resized while they are in use. Missing or too few samples give no shape.
 */
#include "engine/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/bullet/ColliderShape.h"

namespace engine {

std::unique_ptr<bullet::ColliderShape> TerrainCollider::buildShape(const glm::vec3&) const {
  const TerrainData* d = terrainData;
  if (!d) return nullptr;
  const std::size_t n = static_cast<std::size_t>(std::max(d->resolution, 0));
  if (d->resolution < 2 || d->heights.size() < n * n) {
    log::warn("TerrainCollider on '" + gameObject().path() +
              "': terrain data needs at least 2 x 2 heights (" + std::to_string(d->heights.size()) +
              " for resolution " + std::to_string(d->resolution) + ")");
    return nullptr;
  }
  auto s = std::make_unique<bullet::ColliderShape>();
  s->heights.resize(n * n);
  // Heights take their vertical scale here, which is why the local scaling below leaves Y at 1.
  for (std::size_t i = 0; i < n * n; ++i) s->heights[i] = d->heights[i] * d->size.y;
  const auto [lo, hi] = std::minmax_element(s->heights.begin(), s->heights.end());
  const float minH = *lo, maxH = *hi;
  auto field = std::make_unique<btHeightfieldTerrainShape>(d->resolution, d->resolution, s->heights.data(),
                                                           minH, maxH, 1, false);
  // Cells lie between samples: 5 samples over a size of 100 make 4 cells of 25.
  const float cells = static_cast<float>(d->resolution - 1);
  bullet::HeightGrid& grid = s->grid;
  grid.resolution = d->resolution;
  grid.cellX = d->size.x / cells;
  grid.cellZ = d->size.z / cells;
  grid.halfX = d->size.x * 0.5f;
  grid.halfZ = d->size.z * 0.5f;
  grid.middle = (minH + maxH) * 0.5f;
  grid.heights = &s->heights;
  field->setLocalScaling(btVector3(d->size.x / cells, 1.0f, d->size.z / cells));
  field->buildAccelerator();
  s->shape = std::move(field);
  // Bullet centres the field on its bounds; the object's origin is the corner sample.
  s->offset.setOrigin(btVector3(d->size.x * 0.5f, (minH + maxH) * 0.5f, d->size.z * 0.5f));
  return s;
}

// Holds the samples' address and count, not their values, so heights edited in place leave the key
// as it was.
ShapeKey TerrainCollider::shapeKey() const {
  if (!terrainData) return {};
  const TerrainData& d = *terrainData;
  return ShapeKey{
      {static_cast<float>(d.resolution), d.size.x, d.size.y, d.size.z, static_cast<float>(d.heights.size())},
      d.heights.data()};
}

}  // namespace engine
