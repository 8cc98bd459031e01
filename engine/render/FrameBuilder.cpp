/*
 * Turns a scene and a UI draw list into one RenderFrame: camera matrices, light, fog, mesh draws,
 * outlines, effect quads and UI geometry. A build resets the frame and then sets up the camera,
 * because culling, distances and camera-facing quads read the planes, position and axes stored
 * there. The scene is walked through a flat list of nodes and their parts, collected again when
 * the scene or its structure version changes; enabled flags, layers and materials are read afresh
 * in each walk. Draws that pass culling are sorted once the walk is over, and the UI is meshed
 * last, with or without a camera.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiMesher.h"

namespace engine {
namespace {

// How many nodes ahead of the current one the walk in build prefetches. The last eight nodes have
// no node that far ahead and skip the prefetch.
constexpr std::size_t kAhead = 8;

glm::vec3 rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

// The triangles a b c and a c d share the diagonal from a to c, so the corners must come in order
// round the quad; swapping two neighbours would fold it into a bow tie. Six vertices go out per
// quad, as effects are drawn without indices.
void pushQuad(std::vector<EffectVertex>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, std::uint32_t color) {
  // a b c d run round the quad; uv -1..1 across it.
  const EffectVertex va{a, {-1, -1}, color}, vb{b, {1, -1}, color}, vc{c, {1, 1}, color},
      vd{d, {-1, 1}, color};
  out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

// A plain opaque rectangle over the whole screen, outside any clip: nothing of the world shows past it.
bool coversScreen(const UiDrawList& ui, int width, int height) {
  // How many clips are open at this point of the list. A pop with none open is ignored: a count of
  // -1 would make the next push give 0, and a clipped rectangle would pass for an unclipped one.
  int clips = 0;
  for (const UiDrawList::Item& item : ui.items()) {
    if (item.kind == UiDrawList::Item::Kind::PushClip) ++clips;
    if (item.kind == UiDrawList::Item::Kind::PopClip && clips > 0) --clips;
    if (item.kind != UiDrawList::Item::Kind::Rect || clips > 0 || item.sprite || item.color.a < 1.0f)
      continue;
    const glm::mat3& m = item.transform;
    if (m[0][1] != 0.0f || m[1][0] != 0.0f) continue;  // rotated or sheared
    // With rotation ruled out, two opposite corners describe the rectangle, and min and max below
    // allow for a negative scale that swaps them. On a 1280 × 720 screen the corners (0, 0) and
    // (1280, 720) cover it, while (0, 0) and (1279, 720) do not.
    const glm::vec3 a = m * glm::vec3(item.rect.x, item.rect.y, 1.0f);
    const glm::vec3 b = m * glm::vec3(item.rect.x + item.rect.width, item.rect.y + item.rect.height, 1.0f);
    if (std::min(a.x, b.x) <= 0.0f && std::min(a.y, b.y) <= 0.0f && std::max(a.x, b.x) >= width &&
        std::max(a.y, b.y) >= height)
      return true;
  }
  return false;
}

}  // namespace

// frame_ points at the caller's frame only while this runs; gather, nearestBound, visibleChunks
// and the add methods work through it and must not be called outside a build.
void FrameBuilder::build(Scene* scene, const UiDrawList* ui, int width, int height, RenderFrame& frame) {
  frame.clear();
  frame_ = &frame;
  frame.width = width;
  frame.height = height;
  frame.clearColor = Color::black();
  // Without a scene or a main camera the walk is skipped, and the frame carries just the UI over
  // black.
  camera_ = scene ? Camera::main(*scene) : nullptr;
  lightFound_ = settingsFound_ = false;
  static const Color kDefaultAmbient = RenderSettings().ambientLight;  // a component costs an allocation
  // Defaults for a scene with no enabled light or settings. gather overwrites them at the first
  // one it meets of each.
  frame.toLight = glm::normalize(glm::vec3(-0.35f, 0.85f, -0.4f));
  frame.lightColor = glm::vec3(1.0f);
  frame.ambient = rgb(kDefaultAmbient);
  frame.fog = false;

  // Under a full-screen panel the world is neither gathered nor drawn.
  if (camera_ && ui && coversScreen(*ui, width, height)) camera_ = nullptr;
  if (camera_) {
    frame.hasCamera = true;
    frame.clearColor = camera_->backgroundColor;
    frame.view = camera_->viewMatrix();
    frame.projection = camera_->projectionMatrix();
    frame.viewProjection = frame.projection * frame.view;
    const Transform& t = camera_->transform();
    frame.cameraPosition = t.position();
    cameraRight_ = t.right();
    cameraUp_ = t.up();
    // Frustum planes (inside: dot(plane, p) >= 0), from the rows of the matrix.
    const glm::mat4 m = glm::transpose(frame.viewProjection);
    // A point is in view when -w <= x <= w in clip space, and likewise for y and z. Written with
    // the matrix rows, x >= -w is (row 3 + row 0) · p >= 0 and x <= w is (row 3 - row 0) · p >= 0.
    // The transpose above is there because glm indexes columns.
    planes_[0] = m[3] + m[0];
    planes_[1] = m[3] - m[0];
    planes_[2] = m[3] + m[1];
    planes_[3] = m[3] - m[1];
    planes_[4] = m[3] + m[2];
    planes_[5] = m[3] - m[2];
    // Dividing by the normal's length turns dot(plane, p) into a distance in world units; visible
    // compares it with a radius, which would be meaningless without this.
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
    // Clip space is 2 high, hence the half. For a perspective view with a 60° vertical angle,
    // projection[1][1] is about 1.732, so 1080 rows give 1.732 × 1080 × 0.5, about 935 pixels for
    // a unit at distance 1.
    pixelsPerUnit_ = std::abs(frame.projection[1][1]) * static_cast<float>(height) * 0.5f;
    // A perspective matrix feeds z into clip w through this element; an orthographic one keeps w
    // free of z and has 0 here.
    orthographic_ = frame.projection[2][3] == 0.0f;
    refreshNodes(*scene);
    const LayerMask mask = camera_->cullingMask;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      const Node& node = nodes_[i];
      // The walk waits on memory, not arithmetic: ask for a later node's objects while this one is done.
      if (i + kAhead < nodes_.size()) {
        const Node& later = nodes_[i + kAhead];
        const auto* transform = reinterpret_cast<const char*>(later.transform);
        // Reading the first part is in range because collect makes a node only for an object with
        // at least one part.
        const auto* component = reinterpret_cast<const char*>(parts_[later.first].component);
        __builtin_prefetch(later.object);
        for (int line = 0; line < 4; ++line) __builtin_prefetch(transform + 64 * line);
        for (int line = 0; line < 3; ++line) __builtin_prefetch(component + 64 * line);
      }
      // Each placement comes from its transform's kept world matrix: a still scene multiplies nothing.
      const glm::mat4 world = node.transform->localToWorldMatrix();
      // The node remembers the nearest outline even when it is switched off, so the flag is
      // checked on each walk. A disabled outline still hides an enabled one further up the
      // hierarchy.
      const Outline* outline = node.outline && node.outline->enabled() ? node.outline : nullptr;
      // The camera's layer mask decides only whether the node draws; its light and render settings
      // count on a hidden layer too.
      gather(node, world, mask.contains(node.object->layer()), outline);
    }
    // Blended faces far to near; opaque ones grouped by mesh to save state changes.
    std::sort(frame.transparent.begin(), frame.transparent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
    groupByMesh(frame.opaque);
  }
  if (ui) mesher_.mesh(*ui, frame);
  // The frame belongs to the caller, so no pointer to it is kept past the build.
  frame_ = nullptr;
}

void FrameBuilder::groupByMesh(std::vector<MeshDraw>& draws) {
  // A stable sort by mesh through storage kept between frames (std::stable_sort takes a heap buffer).
  order_.clear();
  // Pairs compare by mesh address first and by index second, so draws of one mesh keep the order
  // of the walk. With A at the lower address, the draws B, A, B become (A, 1), (B, 0), (B, 2).
  for (std::size_t i = 0; i < draws.size(); ++i) order_.emplace_back(draws[i].mesh.get(), i);
  std::sort(order_.begin(), order_.end());
  sorted_.clear();
  for (const auto& [mesh, i] : order_) sorted_.push_back(std::move(draws[i]));
  draws.swap(sorted_);
  // After the swap this vector holds the old list, whose draws were moved from. Clearing it leaves
  // the storage for the next frame.
  sorted_.clear();
}

// Tests a sphere round the mesh's box against the six planes. Its radius is half the diagonal
// times the longest model axis: a 2 × 2 × 2 box scaled by (1, 3, 1) gets 1.73 × 3, about 5.2. A
// sphere that misses the view near a corner can still pass, since one plane alone has to reject
// it; that costs a draw, not a hole in the picture.
bool FrameBuilder::visible(const Mesh& mesh, const glm::mat4& world) const {
  const glm::vec3 center = glm::vec3(world * glm::vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
  const float scale = std::max(
      {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
  const float radius = glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f * scale;
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
  return true;
}

namespace {

// The world box round a local one (min..max) placed by `world`: its centre and half size.
struct PlacedBox {
  glm::vec3 center, half;
};
// The centre goes through the whole matrix, the half size only through the spread, since moving a
// box does not change its size. `spread` must be spreadOf(world); it is passed in so that the
// chunks of one mesh share a single computation.
PlacedBox placedBox(const glm::mat4& world, const glm::mat3& spread, const glm::vec3& min,
                    const glm::vec3& max) {
  return {glm::vec3(world * glm::vec4((min + max) * 0.5f, 1.0f)), spread * ((max - min) * 0.5f)};
}
// |axes|, column by column: how far a local box's half size reaches along each world axis.
glm::mat3 spreadOf(const glm::mat4& world) {
  const glm::mat3 axes(world);
  glm::mat3 spread;
  // Absolute values add up where signed ones would cancel. Turned 45° about Y, a half size of (1,
  // 1, 1) reaches 0.707 + 0.707 = 1.414 along world X.
  for (int c = 0; c < 3; ++c) spread[c] = glm::abs(axes[c]);
  return spread;
}
// Per axis, how far p lies beyond the box's face, cut to 0 where it lies between the faces. For a
// box at the origin with half size 1 and p = (4, 0.5, 5) this is (3, 0, 4), so the distance is 5.
float distanceTo(const PlacedBox& box, const glm::vec3& p) {
  return glm::length(glm::max(glm::abs(p - box.center) - box.half, glm::vec3(0.0f)));
}

}  // namespace

// gather uses this as the distance of an opaque draw; a blended one is measured to its model's
// origin instead, and build sorts by that.
float FrameBuilder::nearestBound(const Mesh& mesh, const glm::mat4& world) const {
  return distanceTo(placedBox(world, spreadOf(world), mesh.boundsMin(), mesh.boundsMax()),
                    frame_->cameraPosition);
}

// Bit i of both masks stands for chunks()[i]. Bits are only ever added to `coarse`, so the caller
// has to pass it in as 0.
std::uint64_t FrameBuilder::visibleChunks(const Mesh& mesh, const glm::mat4& world,
                                          std::uint64_t& coarse) const {
  // Each chunk's box placed in the world as a box around it, then tested against each plane at its corner
  // furthest inside: a chunk is left out only when it lies wholly outside one plane.
  const glm::mat3 spread = spreadOf(world);
  // The error is along the mesh's up axis.
  const float upScale = glm::length(glm::vec3(world[1]));
  std::uint64_t mask = 0;
  const std::vector<Mesh::Chunk>& chunks = mesh.chunks();
  for (std::size_t i = 0; i < chunks.size() && i < static_cast<std::size_t>(Mesh::kMaxChunks); ++i) {
    const Mesh::Chunk& c = chunks[i];
    const PlacedBox box = placedBox(world, spread, c.boundsMin, c.boundsMax);
    bool inside = true;
    for (const glm::vec4& p : planes_)
      if (glm::dot(glm::vec3(p), box.center) + p.w < -glm::dot(glm::abs(glm::vec3(p)), box.half)) {
        inside = false;
        break;
      }
    if (!inside) continue;
    // The shift has to be done in 64 bits, as a 32-bit 1 could not reach the upper half of the
    // mask.
    const std::uint64_t bit = std::uint64_t{1} << i;
    mask |= bit;
    if (c.coarseTriangleCount <= 0) continue;
    // Seen from the box's nearest point, the error spans at most this.
    const float error = c.coarseError * upScale;
    const float nearest = distanceTo(box, frame_->cameraPosition);
    // Multiplying the limit by the distance avoids a division by 0 when the camera is inside the
    // box. At 935 pixels per unit an error of 0.05 spans about 47 pixels at distance 1, so with a
    // limit of 2 pixels the chunk turns coarse beyond about 23.4 units. With a limit of 0 no error
    // of 0 or more passes, which keeps the chunk fine.
    if (orthographic_ ? error * pixelsPerUnit_ < coarsePixels_
                      : error * pixelsPerUnit_ < coarsePixels_ * nearest)
      coarse |= bit;
  }
  return mask;
}

// The kept list is valid while both the scene's address and its structure version match; the
// version alone could coincide between two scenes. Nodes and parts hold raw pointers, so the
// version has to change whenever an object or component in the list goes away, moves in the
// hierarchy or is switched active or inactive.
void FrameBuilder::refreshNodes(Scene& scene) {
  if (nodesScene_ == &scene && nodesVersion_ == scene.structureVersion()) {
#ifdef VORLAITH_VERIFY_CACHES
    // Collects a second list from scratch and compares it with the kept one; a difference means
    // the structure changed without a new version.
    std::vector<Node> nodes;
    std::vector<Part> parts;
    for (Transform* root : scene.roots()) collect(root->gameObject(), nullptr, nodes, parts);
    const auto sameNode = [](const Node& a, const Node& b) {
      return a.object == b.object && a.transform == b.transform && a.outline == b.outline &&
             a.first == b.first && a.count == b.count;
    };
    const auto samePart = [](const Part& a, const Part& b) {
      return a.kind == b.kind && a.component == b.component;
    };
    if (!std::equal(nodes.begin(), nodes.end(), nodes_.begin(), nodes_.end(), sameNode) ||
        !std::equal(parts.begin(), parts.end(), parts_.begin(), parts_.end(), samePart))
      cacheMismatch("draw list", typeid(scene));
#endif
    return;
  }
  nodes_.clear();
  parts_.clear();
  for (Transform* root : scene.roots()) collect(root->gameObject(), nullptr, nodes_, parts_);
  nodesScene_ = &scene;
  nodesVersion_ = scene.structureVersion();
}

// An inactive object ends the descent, so its children are left out with it. The outline is passed
// down by value: one found here reaches this object's subtree and not its siblings. Output goes
// just to the two vectors given, which lets the cache check collect beside the kept list.
void FrameBuilder::collect(GameObject& object, const Outline* outline, std::vector<Node>& nodes,
                           std::vector<Part>& parts) const {
  if (!object.activeSelf()) return;
  // An object with its Transform alone (a bone, a group) has nothing to look up.
  if (object.components().size() > 1) {
    if (const Outline* o = object.getComponent<Outline>()) outline = o;
    // The node stores an index rather than a pointer, because the parts vector may move its
    // storage as it grows.
    const auto first = static_cast<std::uint32_t>(parts.size());
    auto add = [&](Part::Kind kind, auto view) {
      for (Component* c : view) parts.push_back({kind, c});
    };
    add(Part::Kind::Light, object.componentsOf<Light>());
    add(Part::Kind::Settings, object.componentsOf<RenderSettings>());
    add(Part::Kind::Mesh, object.componentsOf<MeshRenderer>());
    add(Part::Kind::Particles, object.componentsOf<ParticleSystem>());
    add(Part::Kind::Line, object.componentsOf<LineRenderer>());
    add(Part::Kind::Decal, object.componentsOf<Decal>());
    if (parts.size() > first)
      nodes.push_back(
          {&object, &object.transform(), outline, first, static_cast<std::uint32_t>(parts.size()) - first});
  }
  for (Transform* child : object.transform().children()) collect(child->gameObject(), outline, nodes, parts);
}

// Writes one node's enabled parts into the frame. With `drawn` false, lights and settings still
// take effect and the drawable kinds are passed over.
void FrameBuilder::gather(const Node& node, const glm::mat4& world, bool drawn, const Outline* outline) {
  for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
    const Part& part = parts_[i];
    if (!part.component->enabled()) continue;
    switch (part.kind) {
      case Part::Kind::Light: {
        // The first enabled light in walk order wins and later ones are ignored; settings work the
        // same way.
        if (lightFound_) break;
        const auto& light = static_cast<const Light&>(*part.component);
        lightFound_ = true;
        frame_->toLight = -light.transform().forward();
        frame_->lightColor = rgb(light.color) * light.intensity;
        break;
      }
      case Part::Kind::Settings: {
        if (settingsFound_) break;
        const auto& settings = static_cast<const RenderSettings&>(*part.component);
        settingsFound_ = true;
        frame_->ambient = rgb(settings.ambientLight);
        frame_->fog = settings.fog;
        frame_->fogColor = rgb(settings.fogColor);
        frame_->fogStart = settings.fogStartDistance;
        // Keeps the end beyond the start when the settings make them equal or reversed: a start
        // and end of 50 become 50 and 50.001.
        frame_->fogEnd = std::max(settings.fogEndDistance, settings.fogStartDistance + 1e-3f);
        break;
      }
      case Part::Kind::Mesh: {
        if (!drawn) break;
        const auto& renderer = static_cast<const MeshRenderer&>(*part.component);
        const std::shared_ptr<const Mesh>& mesh = renderer.mesh();
        if (!mesh || mesh->vertices().empty()) break;
        std::uint64_t coarse = 0;
        // 0 means nothing to draw, and a mesh without chunks gets all 64 bits. A mesh whose sphere
        // is in view can still end up with 0 when each of its chunk boxes is out, and then counts
        // as culled too.
        const std::uint64_t chunks = !visible(*mesh, world)   ? 0
                                     : mesh->chunks().empty() ? ~std::uint64_t{0}
                                                              : visibleChunks(*mesh, world, coarse);
        if (!chunks) {
          ++frame_->culled;
          break;
        }
        const Material& material = *renderer.material();
        const bool blended = material.color.a < 1.0f;
        MeshDraw draw{
            mesh,
            world,
            material.color.vec4(),
            material.isKeywordEnabled(Material::kEmission) ? rgb(material.emissionColor) : glm::vec3(0.0f),
            blended ? glm::length(glm::vec3(world[3]) - frame_->cameraPosition) : nearestBound(*mesh, world),
            chunks,
            coarse};
        // Reached only by a mesh that passed culling, so an outline disappears together with its
        // mesh.
        if (outline) frame_->outlines.push_back({mesh, world, outline->color.vec4(), outline->width});
        (blended ? frame_->transparent : frame_->opaque).push_back(std::move(draw));
        break;
      }
      case Part::Kind::Particles:
        if (drawn) addParticles(static_cast<const ParticleSystem&>(*part.component));
        break;
      case Part::Kind::Line:
        if (drawn) addLine(static_cast<const LineRenderer&>(*part.component));
        break;
      case Part::Kind::Decal:
        if (drawn) addDecal(static_cast<const Decal&>(*part.component), world);
        break;
    }
  }
}

// Each particle becomes a square spanned by the camera's right and up axes, so it stays parallel
// to the screen however the camera turns. A size of 0.4 gives h = 0.2 and a side of 0.4.
void FrameBuilder::addParticles(const ParticleSystem& system) {
  for (const ParticleSystem::Particle& p : system.particles()) {
    const float h = system.sizeAt(p) * 0.5f;
    const glm::vec3 r = cameraRight_ * h, u = cameraUp_ * h;
    pushQuad(frame_->particles, p.position - r - u, p.position + r - u, p.position + r + u,
             p.position - r + u, Mesh::packColor(system.colorAt(p)));
  }
}

void FrameBuilder::addLine(const LineRenderer& line) {
  const auto& pts = line.positions();
  if (pts.size() < 2 || line.width <= 0.0f) return;
  const std::uint32_t color = Mesh::packColor(line.color);
  // A ribbon facing the camera; each point's side follows the average direction of its two segments.
  auto side = [&](std::size_t i) {
    // At either end the missing neighbour is replaced by the point itself, leaving the direction
    // of the one segment there. The cross product with the direction to the camera is at right
    // angles to both, which turns the ribbon's flat side to the viewer.
    const glm::vec3 a = pts[i == 0 ? 0 : i - 1], b = pts[std::min(i + 1, pts.size() - 1)];
    const glm::vec3 tangent = b - a;
    glm::vec3 s = glm::cross(tangent, frame_->cameraPosition - pts[i]);
    const float len = glm::length(s);
    // Coinciding points, or a line seen end on, give no usable side. The ribbon narrows to nothing
    // there instead of dividing by zero.
    return len > 1e-9f ? s / len * (line.width * 0.5f) : glm::vec3(0.0f);
  };
  // Neighbouring quads share the side computed at their common point, so the ribbon has no gaps at
  // its bends. Four points give three quads.
  glm::vec3 prevSide = side(0);
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const glm::vec3 nextSide = side(i + 1);
    pushQuad(frame_->lines, pts[i] - prevSide, pts[i + 1] - nextSide, pts[i + 1] + nextSide,
             pts[i] + prevSide, color);
    prevSide = nextSide;
  }
}

// The quad lies in the plane of the transform's Y and Z axes and faces along X. Normalising drops
// the transform's scale, so decal.size alone sets the side length; the three axes must not have
// zero length.
void FrameBuilder::addDecal(const Decal& decal, const glm::mat4& world) {
  const glm::vec3 center(world[3]);
  const glm::vec3 normal = glm::normalize(glm::vec3(world[0]));
  const glm::vec3 u = glm::normalize(glm::vec3(world[1])) * (decal.size * 0.5f);
  const glm::vec3 v = glm::normalize(glm::vec3(world[2])) * (decal.size * 0.5f);
  const glm::vec3 c = center + normal * 0.03f;  // just above the ground it was placed on
  pushQuad(frame_->decals, c - u - v, c + u - v, c + u + v, c - u + v, Mesh::packColor(decal.color));
}

}  // namespace engine
