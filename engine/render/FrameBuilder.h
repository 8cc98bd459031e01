#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiMesher.h"

namespace engine {

class Camera;
class GameObject;
class Scene;
class Outline;

// Gathers what a frame draws from the scene (through its main camera) and the UI draw list into a
// RenderFrame. GL-free: the GL renderer draws the result and the null renderer only counts it.
class FrameBuilder {
 public:
  explicit FrameBuilder(TextureAtlas& atlas) : atlas_(atlas), mesher_(atlas) {}

  // width × height are the pixels drawn to; the scene and the UI list may be absent.
  void build(Scene* scene, const UiDrawList* ui, int width, int height, RenderFrame& frame);

 private:
  void visit(GameObject& object, const glm::mat4& parentWorld, const Outline* outline);
  void gather(GameObject& object, const glm::mat4& world, bool drawn, const Outline*& outline);
  void addParticles(const class ParticleSystem& system);
  void addLine(const class LineRenderer& line);
  void addDecal(const class Decal& decal, const glm::mat4& world);
  bool visible(const Mesh& mesh, const glm::mat4& world) const;
  void groupByMesh(std::vector<MeshDraw>& draws);

  TextureAtlas& atlas_;
  UiMesher mesher_;
  RenderFrame* frame_ = nullptr;
  const Camera* camera_ = nullptr;
  glm::vec3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
  glm::vec4 planes_[6];
  bool lightFound_ = false, settingsFound_ = false;
  std::vector<std::pair<const Mesh*, std::size_t>> order_;
  std::vector<MeshDraw> sorted_;
};

}  // namespace engine
