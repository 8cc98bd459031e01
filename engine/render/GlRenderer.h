#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/FrameBuilder.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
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
  // The shown picture stays; the next render() draws whole.
  void warm(Scene* scene, const UiDrawList* ui) override;

  // Draw into an offscreen framebuffer that is then copied to the window, so capture() reads exactly the
  // frame whether or not the window is shown.
  void setOffscreen(bool offscreen) { offscreen_ = offscreen; }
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

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    unsigned indexType = 0;  // GL_UNSIGNED_SHORT, or GL_UNSIGNED_INT past 65535 corners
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
  void scissor(int x0, int y0, int x1, int y1) const;
  void drawMeshes(const std::vector<MeshDraw>& draws);
  void drawOutlines();
  void drawEffects(const std::vector<EffectVertex>& vertices, int shape);
  void drawUi();
  void uploadAtlas();

  TextureAtlas atlas_;
  FrameBuilder builder_;
  RenderFrame frame_;  // the picture drawn last
  RenderFrame next_;   // the one being built
  FrameDamage damage_;
  bool redrawArea_ = false;
  bool kept_ = false;  // the offscreen target holds the frame drawn last
  bool skipUnchanged_ = false, drewLast_ = false, invalidated_ = true;
  std::unique_ptr<GlProgram> meshProgram_, outlineProgram_, effectProgram_, uiProgram_;
  std::unique_ptr<Uniforms> u_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::vector<std::weak_ptr<const Mesh>> newMeshes_;  // made, not yet uploaded
  Stream effects_, ui_;
  unsigned atlasTexture_ = 0;
  bool offscreen_ = false;
  bool warming_ = false;
  unsigned fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  // warm()'s few pixels, in the window's own formats (the GL prepares a state per target format).
  unsigned warmFbo_ = 0, warmColor_ = 0, warmDepth_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
};

}  // namespace engine
