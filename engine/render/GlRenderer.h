#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/FrameBuilder.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Image.h"
#include "engine/render/MeshIndexing.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

class GlProgram;

// Draws frames with GL 3.3 core / ES 3.0. Needs a current context for its whole life; throws
// std::runtime_error when a shader fails to build.
class GlRenderer : public Renderer {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void render(Scene* scene, const UiDrawList* ui) override;
  // Everything render() would do for this frame, drawn into a few pixels no one sees: its meshes and
  // glyphs go up and the GL prepares each shader and state, before a new scene's first frame is shown.
  // The shown picture stays; the next render() draws whole. The work is sent at once, not with the next
  // shown frame.
  void warm(Scene* scene, const UiDrawList* ui) override;
  // Waits until the GL has done all it was asked: a software GL builds a state's drawing code when it
  // first draws with it, in the queue the page's pictures go through; waiting keeps that out of the
  // frames that follow.
  void finish() const;

  // Draw into an offscreen framebuffer that is then copied to the window, so capture() reads exactly the
  // frame whether or not the window is shown.
  void setOffscreen(bool offscreen) { offscreen_ = offscreen; }
  // How far on screen a far terrain tile may stray when drawn coarse (FrameBuilder::setCoarsePixels).
  void setCoarsePixels(float pixels) { builder_.setCoarsePixels(pixels); }
  // The last frame (rows top down, opaque). Call before swapping buffers.
  Image capture() const;

  const RenderFrame& lastFrame() const { return frame_; }

  // With this on, a frame whose picture equals the one drawn last is not drawn: the caller keeps the shown
  // buffer (no swap). Off for offscreen capture, which always draws everything.
  void setSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
  // With this on too, a frame that differs in part is drawn only where it differs, into a kept picture that
  // is then copied to the window whole (the desktop window; the browser's canvas has not been tried).
  void setRedrawChangedArea(bool on) { redrawArea_ = on; }
  // What the last render() redrew: nothing, an area, or all of it.
  const FrameDamage& lastDamage() const { return damage_; }
  // Whether the last render() drew; false when it found the picture unchanged.
  bool drewLastFrame() const { return drewLast_; }
  // The shown picture was lost (an exposed window): the next render() draws.
  void invalidate() { invalidated_ = true; }
  // With this on, the UI is kept drawn in a picture of its own, redrawn only where it changed, and each frame
  // lays that picture over the scene in one draw. Under a software GL the UI's many small blended quads
  // cost far more than their pixels, and a HUD mostly stands still. On by default but in the browser, whose
  // GPU blends the quads for next to nothing and would pay for the second picture's memory instead.
  void setUiLayer(bool on) { uiLayerOn_ = on; }

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;      // the mesh's own triangles; its coarse ones (Mesh::coarseVertices) follow
    unsigned indexType = 0;  // GL_UNSIGNED_SHORT, or GL_UNSIGNED_INT past 65535 corners
    IndexedMesh kept;        // a small mesh's vertices, to place into batches
  };
  // Resting opaque draws of one look, placed into one mesh; rebuilt when its draws change.
  struct Batch {
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    std::vector<std::pair<std::shared_ptr<const Mesh>, glm::mat4>> members;
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    unsigned indexType = 0;
    bool used = false;
  };
  struct Stream {
    unsigned vao = 0, vbo = 0;
  };
  struct Uniforms;

  const GpuMesh& gpuMesh(const std::shared_ptr<const Mesh>& mesh);
  // Uploads meshes made since the last frames (RenderAssets::takeNewMeshes) for a few milliseconds.
  void uploadNewMeshes();
  void dropStaleMeshes();
  void ensureTarget(int width, int height);
  void ensureWarmTarget();
  bool keepsPicture() const { return skipUnchanged_ && redrawArea_ && !offscreen_; }
  // The rectangle, whole pixels, clipped to `within` when that is an area.
  static void scissor(const FrameDamage& within, int x0, int y0, int x1, int y1);
  // glDrawElements of a run of the bound mesh's indices, a long one in pieces, each handed over.
  void drawTriangles(int firstIndex, int indexCount, unsigned indexType);
  // A software rasterizer (llvmpipe) sets triangles up on this thread and starts drawing them on its own
  // threads only once they are flushed to it: a flush every few thousand lets it draw the first ones while
  // the rest are set up, instead of after. Not in the browser, where a phone's tiling GPU could pay for a
  // flush by storing and reloading the picture.
  void handOver(int triangles);
  // Opaque draws go through the batcher; blended ones keep their far-to-near order, one by one.
  void drawMeshes(const std::vector<MeshDraw>& draws, bool batch);
  void drawMesh(const MeshDraw& d);
  void drawBatch(const StaticBatcher::Group& group, const StaticBatcher::Plan& plan,
                 const std::vector<MeshDraw>& draws);
  static void upload(unsigned vao, unsigned vbo, unsigned ebo, const IndexedMesh& mesh, unsigned& indexType);
  void drawOutlines();
  void drawEffects(const std::vector<EffectVertex>& vertices, int shape);
  void drawUi();
  // Every UI batch, into the bound target; only inside `area` when that is an area.
  void drawUiBatches(const FrameDamage& area);
  // Brings the UI's own picture up to this frame's UI, before the frame's target is bound.
  void updateUiLayer();
  void buildLayerQuads();
  void drawUiLayer();
  void uploadAtlas();

  TextureAtlas atlas_;
  FrameBuilder builder_;
  RenderFrame frame_;  // the picture drawn last
  RenderFrame next_;   // the one being built
  FrameDamage damage_;
  bool redrawArea_ = false;
  bool kept_ = false;  // the offscreen target holds the frame drawn last
  bool skipUnchanged_ = false, drewLast_ = false, invalidated_ = true;
  std::unique_ptr<GlProgram> meshProgram_, outlineProgram_, effectProgram_, uiProgram_, uiPlainProgram_,
      uiTiledProgram_;
  std::unique_ptr<Uniforms> u_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  StaticBatcher batcher_;
  std::vector<Batch> batches_;
  int drawn_ = 0;   // mesh and outline draw calls made this frame
  int handed_ = 0;  // triangles drawn since the last flush
  const Mesh* bound_ = nullptr;
  std::vector<std::weak_ptr<const Mesh>> newMeshes_;  // made, not yet uploaded
  Stream effects_, ui_;
  unsigned atlasTexture_ = 0;
  bool offscreen_ = false;
  bool warming_ = false;
  unsigned fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  // warm()'s few pixels, in the window's own formats (the GL prepares a state per target format).
  unsigned warmFbo_ = 0, warmColor_ = 0, warmDepth_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
#ifdef __EMSCRIPTEN__
  bool uiLayerOn_ = false;
#else
  bool uiLayerOn_ = true;
#endif
  // The UI's own picture: colour already multiplied by alpha, transparent where no UI is. layerUi_ holds
  // the UI it shows (its size, batches and vertices) while layerValid_.
  unsigned layerFbo_ = 0, layerTexture_ = 0;
  int layerWidth_ = 0, layerHeight_ = 0;
  bool layerValid_ = false;
  RenderFrame layerUi_;
  std::unique_ptr<GlProgram> uiLayerProgram_;
  // Squares of the screen the UI touches, laid over the scene from the UI's picture.
  Stream layerQuads_;
  std::vector<UiVertex> layerQuadVertices_;
  std::vector<std::uint8_t> layerCells_;
  std::vector<glm::ivec4> layerRects_;  // in squares: left, bottom, right, top
};

}  // namespace engine
