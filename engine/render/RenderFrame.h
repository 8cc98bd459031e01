#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"

namespace engine {

// Counts of one rendered frame.
struct RenderStats {
  int drawCalls = 0;
  int meshDraws = 0;  // opaque and transparent mesh draws, outlines not included
  int culled = 0;     // mesh renderers outside the view
  int triangles = 0;
  int particles = 0;
  int uiVertices = 0;
};

struct MeshDraw {
  std::shared_ptr<const Mesh> mesh;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  glm::vec3 emission{0.0f};
  float distance = 0.0f;  // from the camera: a blended draw's origin, an opaque one's nearest bound
  std::uint64_t chunks = ~std::uint64_t{0};  // the mesh's chunks in view (Mesh::chunks), bit by bit
  std::uint64_t coarse = 0;                  // those of them drawn coarse
  friend bool operator==(const MeshDraw&, const MeshDraw&) = default;
};

struct OutlineDraw {
  std::shared_ptr<const Mesh> mesh;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  float width = 1.0f;
  friend bool operator==(const OutlineDraw&, const OutlineDraw&) = default;
};

// Corners of lines, decals and particles in world space; uv runs -1..1 across a disc.
struct EffectVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  std::uint32_t color = 0xFFFFFFFFu;
  friend bool operator==(const EffectVertex&, const EffectVertex&) = default;
};

struct UiVertex {
  glm::vec2 position{0.0f};  // screen pixels, origin lower-left
  glm::vec2 uv{0.0f};        // in the atlas page
  std::uint32_t color = 0xFFFFFFFFu;
  friend bool operator==(const UiVertex&, const UiVertex&) = default;
};

// How a run of UI triangles is coloured. Plain: by its vertex colour alone, the picture under it being
// plain white (a software rasterizer pays for every texture read). Textured: the atlas times the colour.
// Tiled: its uv counts tiles, each showing the atlas rectangle `tile`.
enum class UiLook : std::uint8_t { Textured, Plain, Tiled };

// A run of UI triangles under one clip rectangle, drawn one way.
struct UiBatch {
  int firstVertex = 0;
  int vertexCount = 0;
  bool clipped = false;
  Rect clip;
  UiLook look = UiLook::Textured;
  glm::vec4 tile{0.0f};  // Tiled: the picture's atlas uv, left, top, right, bottom
  friend bool operator==(const UiBatch&, const UiBatch&) = default;
};

// Everything one frame draws, gathered from the scene and the UI without touching GL, in drawing order:
// opaque meshes, outlines, blended meshes (far to near), decals, lines, particles, UI.
struct RenderFrame {
  int width = 0, height = 0;
  bool hasCamera = false;
  Color clearColor = Color::black();
  glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  glm::vec3 cameraPosition{0.0f};

  glm::vec3 toLight{0.0f, 1.0f, 0.0f};  // unit vector towards the sun
  glm::vec3 lightColor{1.0f};
  glm::vec3 ambient{0.4f};
  bool fog = false;
  glm::vec3 fogColor{0.7f};
  float fogStart = 0.0f, fogEnd = 1.0f;

  std::vector<MeshDraw> opaque;
  std::vector<OutlineDraw> outlines;
  std::vector<MeshDraw> transparent;
  std::vector<EffectVertex> decals;
  std::vector<EffectVertex> lines;
  std::vector<EffectVertex> particles;
  std::vector<UiVertex> ui;
  std::vector<UiBatch> uiBatches;
  int culled = 0;  // mesh renderers left out as outside the view

  int drawCalls() const {
    return static_cast<int>(opaque.size() + outlines.size() + transparent.size() + uiBatches.size()) +
           (decals.empty() ? 0 : 1) + (lines.empty() ? 0 : 1) + (particles.empty() ? 0 : 1);
  }
  void clear();
  // The same picture: a frame equal to the one on screen need not be drawn again.
  friend bool operator==(const RenderFrame&, const RenderFrame&) = default;
};

}  // namespace engine
