#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiMesher.h"

namespace engine {

class Camera;
class Component;
class GameObject;
class Scene;
class Outline;
class Transform;

// Gathers what a frame draws from the scene (through its main camera) and the UI draw list into a
// RenderFrame. GL-free: the GL renderer draws the result and the null renderer only counts it.
class FrameBuilder {
 public:
  explicit FrameBuilder(TextureAtlas& atlas) : atlas_(atlas), mesher_(atlas) {}

  // A chunk is drawn coarse where that moves its surface on screen by less than this many pixels: at a
  // distance where its fine faces are a few pixels tall, and a software rasterizer pays for each face.
  static constexpr float kCoarsePixels = 2.0f;
  // 0 draws every chunk fine.
  void setCoarsePixels(float pixels) { coarsePixels_ = pixels; }

  // width × height are the pixels drawn to; the scene and the UI list may be absent.
  void build(Scene* scene, const UiDrawList* ui, int width, int height, RenderFrame& frame);

 private:
  // What the walk draws from, kept while the scene's structure stays: the objects with something to draw
  // or to light with, depth first in sibling order, under active parents only.
  struct Node {
    GameObject* object;
    const Transform* transform;
    const Outline* outline;      // the nearest outline on the way up (its own included), enabled or not
    std::uint32_t first, count;  // its parts, in gather's order
  };
  struct Part {
    enum class Kind : std::uint8_t { Light, Settings, Mesh, Particles, Line, Decal };
    Kind kind;
    Component* component;
  };
  void refreshNodes(Scene& scene);
  void collect(GameObject& object, const Outline* outline, std::vector<Node>& nodes,
               std::vector<Part>& parts) const;
  void gather(const Node& node, const glm::mat4& world, bool drawn, const Outline* outline);
  void addParticles(const class ParticleSystem& system);
  void addLine(const class LineRenderer& line);
  void addDecal(const class Decal& decal, const glm::mat4& world);
  bool visible(const Mesh& mesh, const glm::mat4& world) const;
  // From the camera to the nearest point of the box round the placed mesh (0 from inside it).
  float nearestBound(const Mesh& mesh, const glm::mat4& world) const;
  // The mask of the mesh's chunks whose bounds reach into the view; `coarse` gets those of them far
  // enough that their coarse faces stray from the true ones by less than the coarse pixels on screen.
  std::uint64_t visibleChunks(const Mesh& mesh, const glm::mat4& world, std::uint64_t& coarse) const;
  void groupByMesh(std::vector<MeshDraw>& draws);

  TextureAtlas& atlas_;
  UiMesher mesher_;
  RenderFrame* frame_ = nullptr;
  const Camera* camera_ = nullptr;
  glm::vec3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
  glm::vec4 planes_[6];
  // Screen pixels a unit spans at unit distance (at any distance for an orthographic view).
  float pixelsPerUnit_ = 0.0f;
  bool orthographic_ = false;
  float coarsePixels_ = kCoarsePixels;
  bool lightFound_ = false, settingsFound_ = false;
  const Scene* nodesScene_ = nullptr;
  unsigned long long nodesVersion_ = 0;
  std::vector<Node> nodes_;
  std::vector<Part> parts_;
  std::vector<std::pair<const Mesh*, std::size_t>> order_;
  std::vector<MeshDraw> sorted_;
};

}  // namespace engine
