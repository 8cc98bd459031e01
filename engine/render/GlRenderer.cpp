/*
 * Draws scenes and UI with GL, doing only as much as the change since the last picture asks for. A
 * render call uploads waiting meshes, has the builder fill next_, compares that with frame_, swaps
 * the two and draws frame_. An unchanged frame can be skipped, and a partly changed one redrawn
 * within a rectangle of a kept target and copied to the window. GPU meshes, merged batches and a
 * texture of the finished UI live on between frames. The drawing steps depend on GL state set by
 * the ones before, so their order matters.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FrameProfile.h"
#include "engine/platform/Screen.h"
#include "engine/render/Gl.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaders.h"
#include "engine/render/MeshIndexing.h"
#include "engine/render/RenderAssets.h"

namespace engine {

// Uniform locations, looked up once after linking so that drawing needs no lookups by name. A name
// the program does not use gives -1, which the glUniform calls ignore.
struct GlRenderer::Uniforms {
  struct Mesh {
    GLint model, normalMatrix, viewProj, color, emission, toLight, lightColor, ambient, cameraPos, fogColor,
        fogRange;
  } mesh;
  struct Outline {
    GLint model, normalMatrix, viewProj, viewport, width, color;
  } outline;
  struct Effect {
    GLint viewProj, cameraPos, fogRange, fogColor, shape;
  } effect;
  // Shared by the four UI programs. For the layer program `atlas` holds the location of uLayer,
  // the sampler of the UI's own texture.
  struct Ui {
    GLint screen, atlas;
  } ui, uiPlain, uiTiled, uiLayer;
  GLint uiTile, uiSeam;
};

namespace {

// The warm-up frame's target: big enough to be a real framebuffer, small enough to cost no fill.
constexpr int kWarmSize = 16;

// The UI's picture is laid over the scene in squares of this many pixels that some UI touches: a multiple
// of a software GL's blocks, few enough to build in no time.
constexpr int kLayerCell = 8;

// Side of the square atlas in pixels. The atlas and its GL texture are both made with it, and
// drawUiBatches uses it to turn atlas coordinates into texels.
constexpr int kAtlasSize = 2048;

// A long draw goes to the GL in pieces of this many triangles, and the GL gets a flush once this many are
// drawn since the last (see handOver). Flushing every 2,000 measured about 3 % faster than every 4,000
// under llvmpipe, every 8,000 about 3 % slower.
constexpr int kPieceTriangles = 4000;
constexpr int kFlushTriangles = 2000;

// A colour and depth target of the given size, made on first use and given new storage after.
void makeTarget(unsigned& fbo, unsigned& color, unsigned& depth, int width, int height, GLenum colorFormat,
                const char* incomplete) {
  // The names are made once; calling this again replaces their storage, which loses the old
  // picture. The framebuffer is left bound.
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, colorFormat, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error(incomplete);
}

// `offset` counts bytes into the bound array buffer and is a pointer only because the GL call
// wants one. The vertex array and the buffer must both be bound beforehand, as the call records
// the buffer in the array.
void attribute(GLuint index, GLint count, GLenum type, bool normalized, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, type, normalized ? GL_TRUE : GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
}

// The inverse transpose keeps normals at right angles to the surface under uneven scale: with a
// scale of (2, 1, 1) a normal's x is halved, not doubled. A model flattened to zero volume has no
// inverse, so its plain matrix is used.
glm::mat3 normalMatrix(const glm::mat4& model) {
  const glm::mat3 m(model);
  return std::abs(glm::determinant(m)) > 1e-12f ? glm::inverseTranspose(m) : m;
}

glm::vec2 fogRange(const RenderFrame& f) {
  // Without fog the range starts beyond anything drawn.
  return f.fog ? glm::vec2(f.fogStart, f.fogEnd) : glm::vec2(1e30f, 2e30f);
}

}  // namespace

GlRenderer::GlRenderer() : atlas_(kAtlasSize), builder_(atlas_), u_(std::make_unique<Uniforms>()) {
  meshProgram_ = std::make_unique<GlProgram>("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
  outlineProgram_ =
      std::make_unique<GlProgram>("outline", shaders::kOutlineVertex, shaders::kOutlineFragment);
  effectProgram_ = std::make_unique<GlProgram>("effect", shaders::kEffectVertex, shaders::kEffectFragment);
  uiProgram_ = std::make_unique<GlProgram>("ui", shaders::kUiVertex, shaders::kUiFragment);
  uiPlainProgram_ =
      std::make_unique<GlProgram>("ui plain", shaders::kUiPlainVertex, shaders::kUiPlainFragment);
  uiTiledProgram_ = std::make_unique<GlProgram>("ui tiled", shaders::kUiVertex, shaders::kUiTiledFragment);
  uiLayerProgram_ =
      std::make_unique<GlProgram>("ui layer", shaders::kUiLayerVertex, shaders::kUiLayerFragment);

  const GlProgram& m = *meshProgram_;
  // Filled by position, so the names have to stay in the order of the fields in Uniforms::Mesh;
  // the same goes for the groups below.
  u_->mesh = {m.uniform("uModel"),      m.uniform("uNormalMatrix"), m.uniform("uViewProj"),
              m.uniform("uColor"),      m.uniform("uEmission"),     m.uniform("uToLight"),
              m.uniform("uLightColor"), m.uniform("uAmbient"),      m.uniform("uCameraPos"),
              m.uniform("uFogColor"),   m.uniform("uFogRange")};
  const GlProgram& o = *outlineProgram_;
  u_->outline = {o.uniform("uModel"),    o.uniform("uNormalMatrix"), o.uniform("uViewProj"),
                 o.uniform("uViewport"), o.uniform("uWidth"),        o.uniform("uColor")};
  const GlProgram& e = *effectProgram_;
  u_->effect = {e.uniform("uViewProj"), e.uniform("uCameraPos"), e.uniform("uFogRange"),
                e.uniform("uFogColor"), e.uniform("uShape")};
  u_->ui = {uiProgram_->uniform("uScreen"), uiProgram_->uniform("uAtlas")};
  // The plain program samples no atlas. The -1 tells drawUiBatches to leave that uniform alone.
  u_->uiPlain = {uiPlainProgram_->uniform("uScreen"), -1};
  u_->uiTiled = {uiTiledProgram_->uniform("uScreen"), uiTiledProgram_->uniform("uAtlas")};
  u_->uiLayer = {uiLayerProgram_->uniform("uScreen"), uiLayerProgram_->uniform("uLayer")};
  u_->uiTile = uiTiledProgram_->uniform("uTile");
  u_->uiSeam = uiTiledProgram_->uniform("uSeam");

  // Streams: position, uv and an RGBA8 colour, refilled every frame.
  auto stream = [](Stream& s, GLint positionSize, GLsizei stride, std::size_t uv, std::size_t color) {
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    attribute(0, positionSize, GL_FLOAT, false, stride, 0);
    attribute(1, 2, GL_FLOAT, false, stride, uv);
    attribute(2, 4, GL_UNSIGNED_BYTE, true, stride, color);
  };
  stream(effects_, 3, sizeof(EffectVertex), offsetof(EffectVertex, uv), offsetof(EffectVertex, color));
  stream(ui_, 2, sizeof(UiVertex), offsetof(UiVertex, uv), offsetof(UiVertex, color));
  stream(layerQuads_, 2, sizeof(UiVertex), offsetof(UiVertex, uv), offsetof(UiVertex, color));
  glBindVertexArray(0);
  // The stream helper above assumes that position comes first in both vertex types.
  static_assert(offsetof(EffectVertex, position) == 0 && offsetof(UiVertex, position) == 0);

  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Sends the whole page once, so that uploadAtlas can later send changed rows only.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               atlas_.page().pixels().data());
  // The default minifying filter reads mipmaps, and this texture has none; without a change of
  // filter it would be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  atlas_.markClean();
}

// Runs with the GL context still current. The maps and vectors would drop their entries without
// freeing the GL names in them, so those are deleted by hand first.
GlRenderer::~GlRenderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (Batch& b : batches_) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ebo);
  }
  for (Stream* s : {&effects_, &ui_, &layerQuads_}) {
    glDeleteVertexArrays(1, &s->vao);
    glDeleteBuffers(1, &s->vbo);
  }
  glDeleteTextures(1, &atlasTexture_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  if (warmFbo_) glDeleteFramebuffers(1, &warmFbo_);
  if (layerFbo_) glDeleteFramebuffers(1, &layerFbo_);
  if (layerTexture_) glDeleteTextures(1, &layerTexture_);
  for (unsigned* r : {&warmColor_, &warmDepth_})
    if (*r) glDeleteRenderbuffers(1, r);
}

// Returns a mesh's GPU copy and uploads it when there is none yet. The key is the mesh's address,
// and a weak pointer beside it tells whether that mesh is still alive, so the cache keeps no mesh
// from being freed.
const GlRenderer::GpuMesh& GlRenderer::gpuMesh(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  // An expired entry under the same address belongs to a mesh that is gone: upload this one over it.
  if (g.vao && !g.source.expired()) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  g.source = mesh;
  // The mesh shader takes a face's colour from its last corner, so neighbouring faces share the others.
  const std::vector<MeshVertex>& coarse = mesh->coarseVertices();
  IndexedMesh indexed;
  if (coarse.empty()) {
    indexed = indexFlatShaded(mesh->vertices());
  } else {
    // The coarse triangles go behind the mesh's own in the same buffers, so switching between the
    // two needs no other vertex array. drawMesh finds them indexCount / 3 triangles in.
    std::vector<MeshVertex> both = mesh->vertices();
    both.insert(both.end(), coarse.begin(), coarse.end());
    indexed = indexFlatShaded(both);
  }
  // Counts the fine corners alone, so a draw of indexCount indices stops before the coarse ones.
  g.indexCount = static_cast<int>(mesh->vertices().size());  // indexing keeps one index a corner
  upload(g.vao, g.vbo, g.ebo, indexed, g.indexType);
  // Small meshes also keep their indexed vertices in memory, because drawBatch copies them into
  // merged buffers. Larger ones drop that copy.
  g.kept = mesh->vertices().size() <= StaticBatcher::kMaxCorners ? std::move(indexed) : IndexedMesh{};
  // The upload bound this mesh's vertex array, so drawMesh must not believe that the previous one
  // is still bound.
  bound_ = nullptr;
  return g;
}

// Fills the buffers and records the layout in the vertex array. The array is bound first because
// it remembers both the index buffer and the attributes set while it is bound.
void GlRenderer::upload(unsigned vao, unsigned vbo, unsigned ebo, const IndexedMesh& mesh,
                        unsigned& indexType) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  // Up to this many vertices the indices fit in 16 bits and take half the memory. indexType tells
  // drawTriangles which size the buffer holds.
  if (mesh.vertices.size() <= 65536) {
    const std::vector<std::uint16_t> shorts(mesh.indices.begin(), mesh.indices.end());
    indexType = GL_UNSIGNED_SHORT;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * sizeof(std::uint16_t)),
                 shorts.data(), GL_STATIC_DRAW);
  } else {
    indexType = GL_UNSIGNED_INT;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
  }
  attribute(0, 3, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, position));
  attribute(1, 3, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  attribute(2, 3, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, smoothNormal));
  attribute(3, 4, GL_UNSIGNED_BYTE, true, sizeof(MeshVertex), offsetof(MeshVertex, color));
}

// Frees the buffers of meshes that no longer exist. The iterator moves on only when an entry
// stays, since erase already returns the next one.
void GlRenderer::dropStaleMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// New storage has no defined content, so after a change of size the frame must be drawn whole;
// render sees to that by comparing the same two sizes.
void GlRenderer::ensureTarget(int width, int height) {
  if (fbo_ && width == targetWidth_ && height == targetHeight_) return;
  makeTarget(fbo_, colorBuffer_, depthBuffer_, width, height, GL_RGBA8,
             "the offscreen framebuffer is incomplete");
  targetWidth_ = width;
  targetHeight_ = height;
}

void GlRenderer::ensureWarmTarget() {
  if (warmFbo_) return;
  // The window has colour without alpha and depth without stencil (see Window).
  makeTarget(warmFbo_, warmColor_, warmDepth_, kWarmSize, kWarmSize, GL_RGB8,
             "the warm-up framebuffer is incomplete");
}

// The queue holds weak pointers, so a mesh dropped before its turn is passed over and not kept
// alive.
void GlRenderer::uploadNewMeshes() {
  for (std::weak_ptr<const Mesh>& m : RenderAssets::takeNewMeshes()) newMeshes_.push_back(std::move(m));
  // A scene loading behind the one shown makes its meshes ahead of its first frame; they go up a few a
  // frame meanwhile, so that frame does not upload them all at once.
  constexpr auto kBudget = std::chrono::milliseconds(3);
  const auto until = std::chrono::steady_clock::now() + kBudget;
  std::size_t done = 0;
  // The clock is read before each mesh, not during one, so a single big upload can overrun the 3
  // ms. `done` also counts dead and empty meshes, which leave the queue with the rest.
  while (done < newMeshes_.size() && std::chrono::steady_clock::now() < until)
    if (std::shared_ptr<const Mesh> mesh = newMeshes_[done++].lock(); mesh && !mesh->vertices().empty())
      gpuMesh(mesh);
  newMeshes_.erase(newMeshes_.begin(), newMeshes_.begin() + static_cast<std::ptrdiff_t>(done));
}

// Renders a frame into a tiny target that is not shown, so that its meshes are uploaded and the
// programs have been used before the frame that is. It runs through the normal render path, with
// warming_ choosing the target and turning off the comparison with the last frame.
void GlRenderer::warm(Scene* scene, const UiDrawList* ui) {
  warming_ = true;
  render(scene, ui);
  warming_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  drewLast_ = false;
  // render has left the warm-up frame in frame_, though the window never showed it. Without this
  // flag the next render could find its frame equal and draw nothing.
  invalidated_ = true;
  // Drawn into a target no one shows, the work could wait in the GL's queue for the next shown frame and
  // land on it.
  glFlush();
}

void GlRenderer::finish() const {
  glFinish();
}

// Draws the frame, or returns early when the picture on screen is already right; drewLast_ records
// which.
void GlRenderer::render(Scene* scene, const UiDrawList* ui) {
  const int w = Screen::width(), h = Screen::height();
  FrameProfile::Section phase("mesh upload");
  uploadNewMeshes();
  phase.next("frame build");
  builder_.build(scene, ui, w, h, next_);
  phase.next("gl");
  damage_ = FrameDamage::full();
  // Comparison is allowed only when frame_ describes what is on screen. A dirty atlas rules it out
  // because new pixels there can change how unchanged quads look.
  if (skipUnchanged_ && !offscreen_ && !warming_ && !invalidated_ && !atlas_.dirty())
    damage_ = next_ == frame_  ? FrameDamage{}
              : keepsPicture() ? frameDamage(frame_, next_)
                               : FrameDamage::full();
  // A frame that changes in part is drawn into the kept picture, only where it changed once that picture
  // holds the frame before, and copied to the window. One that changes all over goes straight to the
  // window: the copy would only add to it.
  bool toTarget = offscreen_;
  if (damage_.kind == FrameDamage::Kind::Area) {
    toTarget = true;
    // The target does not hold the last picture, so an area alone would leave wrong pixels round
    // it. This frame is drawn into the target whole, and the next small change can then be drawn
    // in part.
    if (!kept_ || targetWidth_ != w || targetHeight_ != h) damage_ = FrameDamage::full();
  }
  // Swapping hands the old frame's storage to the next build without copying. From here on frame_
  // is the new frame, and the drawing methods read that one.
  std::swap(frame_, next_);
  drewLast_ = damage_.kind != FrameDamage::Kind::None;
  if (!drewLast_) return;
  invalidated_ = false;
  drawn_ = 0;
  handed_ = 0;
  // True when the target is going to hold this frame. A frame that goes straight to the window
  // leaves the target out of date, so the next partial change starts with a whole redraw.
  kept_ = toTarget && keepsPicture() && !warming_;
  if (warming_)
    ensureWarmTarget();
  else if (toTarget)
    ensureTarget(w, h);
  // Before the frame's own target: a GL, and a tiling GPU most, pays for every switch of target within it.
  if (uiLayerOn_ && !frame_.ui.empty() && w > 0 && h > 0) updateUiLayer();
  glBindFramebuffer(GL_FRAMEBUFFER, warming_ ? warmFbo_ : toTarget ? fbo_ : 0);
  // A warm-up uses the full viewport too; whatever falls outside its 16 × 16 target is dropped.
  glViewport(0, 0, w, h);

  const Color& c = frame_.clearColor;
  glClearColor(c.r, c.g, c.b, 1.0f);
  // Clearing depth obeys the depth mask, so writing must be on before glClear.
  glDepthMask(GL_TRUE);
  if (damage_.kind == FrameDamage::Kind::Area) {
    glEnable(GL_SCISSOR_TEST);
    // The scissor box limits the clear as well as the draws, which is what saves the kept picture
    // outside the area.
    scissor(damage_, 0, 0, w, h);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The clears go to llvmpipe's threads on their own, to be done while the first draws are set up here.
  handOver(kFlushTriangles);

  // The view mirrors Z, which turns outward faces clockwise on screen.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Colour mixes by source alpha, while alpha gathers coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5
  // × 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  if (frame_.hasCamera) {
    // Opaque meshes go first and fill the depth buffer that everything after them is tested
    // against.
    drawMeshes(frame_.opaque, true);
    drawOutlines();
    glEnable(GL_BLEND);
    // Blended draws are still tested against depth but do not write it, or a near one could hide
    // another blended draw that comes later.
    glDepthMask(GL_FALSE);
    drawMeshes(frame_.transparent, false);
    // Effect quads may be seen from either side, so none are culled from here on.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls decals towards the viewer in depth, so that they win against the surface they lie on
    // instead of flickering with it.
    glPolygonOffset(-1.0f, -4.0f);
    drawEffects(frame_.decals, 2);
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawEffects(frame_.lines, 0);
    drawEffects(frame_.particles, 1);
  }
  drawUi();

  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);  // the copy below is clipped by it too
  glBindVertexArray(0);
  // The window receives the whole target, not just the changed area. The sizes are equal, so each
  // pixel is copied as it is.
  if (toTarget && !warming_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  stats_ = statsOf(frame_);
  // Batched draws count as the calls they became, and a big mesh as the pieces it went in.
  stats_.drawCalls +=
      drawn_ - static_cast<int>(frame_.opaque.size() + frame_.transparent.size() + frame_.outlines.size());
  dropStaleMeshes();
}

void GlRenderer::drawTriangles(int firstIndex, int indexCount, unsigned indexType) {
  // Three indices per triangle. A mesh of 10,000 triangles goes out as 4000, 4000 and 2000, and on
  // desktop each piece is enough to cause a flush.
  constexpr int kPiece = kPieceTriangles * 3;
  const std::size_t indexSize =
      indexType == GL_UNSIGNED_SHORT ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
  for (int first = firstIndex, end = firstIndex + indexCount; first < end; first += kPiece) {
    const int count = std::min(kPiece, end - first);
    // With a bound index buffer the last argument is an offset in bytes, not a pointer, so the
    // first index is multiplied by the index size.
    glDrawElements(GL_TRIANGLES, count, indexType,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(first) * indexSize));
    ++drawn_;
    handOver(count / 3);
  }
}

// Counts triangles over several draws and flushes at the threshold: three draws of 800 reach 2400
// at the third. The count then restarts at 0, without the 400 left over. Under emscripten this
// does nothing.
void GlRenderer::handOver(int triangles) {
#ifndef __EMSCRIPTEN__
  handed_ += triangles;
  if (handed_ < kFlushTriangles) return;
  glFlush();
  handed_ = 0;
#else
  (void)triangles;
#endif
}

// Sets the scissor box to the overlap of the given rectangle and the area. glScissor rejects
// negative sizes, so rectangles that do not meet get size 0 and draw nothing: 0 to 50 within 60 to
// 80 gives x0 = 60 and x1 = 50, hence width 0.
void GlRenderer::scissor(const FrameDamage& within, int x0, int y0, int x1, int y1) {
  if (within.kind == FrameDamage::Kind::Area) {
    x0 = std::max(x0, within.x0);
    y0 = std::max(y0, within.y0);
    x1 = std::min(x1, within.x1);
    y1 = std::min(y1, within.y1);
  }
  glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
}

// Batching changes the order of draws, which opaque ones can stand thanks to the depth test. The
// blended list is sorted far to near and must be drawn in that order, so render passes false for
// it.
void GlRenderer::drawMeshes(const std::vector<MeshDraw>& draws, bool batch) {
  if (draws.empty()) return;
  meshProgram_->use();
  const auto& u = u_->mesh;
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
  glUniform3fv(u.toLight, 1, glm::value_ptr(frame_.toLight));
  glUniform3fv(u.lightColor, 1, glm::value_ptr(frame_.lightColor));
  glUniform3fv(u.ambient, 1, glm::value_ptr(frame_.ambient));
  glUniform3fv(u.cameraPos, 1, glm::value_ptr(frame_.cameraPosition));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(frame_.fogColor));
  const glm::vec2 fog = fogRange(frame_);
  glUniform2fv(u.fogRange, 1, glm::value_ptr(fog));
  // Other code may have bound a different vertex array since the last mesh pass, so the remembered
  // one is forgotten.
  bound_ = nullptr;
  if (!batch) {
    for (const MeshDraw& d : draws) drawMesh(d);
    return;
  }
  const StaticBatcher::Plan& plan = batcher_.plan(draws);
  for (Batch& b : batches_) b.used = false;
  for (const StaticBatcher::Group& group : plan.groups) drawBatch(group, plan, draws);
  // drawBatch marks the batches it uses. One that no group claimed this frame is freed, along with
  // its hold on the meshes in it.
  std::erase_if(batches_, [](Batch& b) {
    if (b.used) return false;
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ebo);
    return true;
  });
  for (std::size_t i : plan.alone) drawMesh(draws[i]);
}

void GlRenderer::drawMesh(const MeshDraw& d) {
  const auto& u = u_->mesh;
  // Comes before the check of bound_, because an upload in here binds another vertex array and
  // resets bound_.
  const GpuMesh& g = gpuMesh(d.mesh);
  if (d.mesh.get() != bound_) {
    glBindVertexArray(g.vao);
    bound_ = d.mesh.get();
  }
  const glm::mat3 n = normalMatrix(d.model);
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(n));
  glUniform4fv(u.color, 1, glm::value_ptr(d.color));
  glUniform3fv(u.emission, 1, glm::value_ptr(d.emission));
  const std::vector<Mesh::Chunk>& chunks = d.mesh->chunks();
  const std::size_t kept = std::min(chunks.size(), static_cast<std::size_t>(Mesh::kMaxChunks));
  // Shifting a 64-bit value by 64 is undefined, so a full set of chunks has a case of its own.
  // Three chunks give binary 111.
  const auto all = kept == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << kept) - 1;
  // Draws the fine mesh in one go when no chunk is missing or coarse. Bits beyond the last chunk
  // are masked off, as they mean nothing.
  if (chunks.empty() || ((d.chunks & all) == all && !(d.coarse & all))) {
    drawTriangles(0, g.indexCount, g.indexType);
    return;
  }
  // The chunks in view, a call for each run of them: indexing keeps the triangles in the mesh's order,
  // the coarse ones after the mesh's own.
  const std::uint64_t coarse = d.coarse & d.chunks;
  auto runs = [&](std::uint64_t mask, bool coarseRun) {
    // Turns neighbouring set bits into one range, from the start of the first chunk to the end of
    // the last: mask 1101 in binary gives chunk 0 alone and chunks 2 and 3 together. This needs
    // the triangles of consecutive chunks to follow each other in the buffer.
    for (std::size_t i = 0; i < kept;) {
      if (!(mask >> i & 1u)) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < kept && mask >> end & 1u) ++end;
      const Mesh::Chunk& a = chunks[i];
      const Mesh::Chunk& b = chunks[end - 1];
      const int first = coarseRun ? g.indexCount / 3 + a.coarseFirstTriangle : a.firstTriangle;
      const int last = coarseRun ? g.indexCount / 3 + b.coarseFirstTriangle + b.coarseTriangleCount
                                 : b.firstTriangle + b.triangleCount;
      drawTriangles(first * 3, (last - first) * 3, g.indexType);
      i = end;
    }
  };
  // A coarse bit counts only where the chunk has coarse triangles; otherwise the chunk would leave
  // the fine pass and have nothing to draw in the coarse one.
  std::uint64_t drawnCoarse = 0;
  for (std::size_t i = 0; i < kept; ++i)
    if (coarse >> i & 1u && chunks[i].coarseTriangleCount > 0) drawnCoarse |= std::uint64_t{1} << i;
  // A chunk in view goes into exactly one of the two passes, so it is neither missing nor drawn
  // twice.
  runs(d.chunks & ~drawnCoarse, false);
  runs(drawnCoarse, true);
}

// Draws a group of meshes of equal colour and emission as one, from a buffer with their vertices
// already placed in the world. The buffer is kept between frames and rebuilt when a member or its
// matrix changes, so it pays off for things that stand still.
void GlRenderer::drawBatch(const StaticBatcher::Group& group, const StaticBatcher::Plan& plan,
                           const std::vector<MeshDraw>& draws) {
  const std::size_t* members = plan.members.data() + group.first;
  // Compares bytes, not numbers. 0 and -0 count as different, which costs no more than a rebuild.
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
  Batch* batch = nullptr;
  // A batch already used this frame is passed over, so two groups with the same colours get
  // separate buffers and do not overwrite each other.
  for (Batch& b : batches_)
    if (!b.used && same(b.color, group.color) && same(b.emission, group.emission)) batch = &b;
  if (!batch) {
    batch = &batches_.emplace_back();
    batch->color = group.color;
    batch->emission = group.emission;
    glGenVertexArrays(1, &batch->vao);
    glGenBuffers(1, &batch->vbo);
    glGenBuffers(1, &batch->ebo);
  }
  batch->used = true;
  // The comparison goes by position: the same meshes in another order also cause a rebuild.
  bool current = batch->members.size() == group.count;
  for (std::size_t k = 0; current && k < group.count; ++k) {
    const MeshDraw& d = draws[members[k]];
    // The batch holds its meshes, so an equal address is the same mesh.
    current = batch->members[k].first == d.mesh && same(batch->members[k].second, d.model);
  }
  if (!current) {
    // Each draw's vertices placed in the world as the shader would place them; the normals are turned
    // (the shader normalises them).
    IndexedMesh placed;
    batch->members.clear();
    for (std::size_t k = 0; k < group.count; ++k) {
      const MeshDraw& d = draws[members[k]];
      // Stores the shared pointer, which keeps the mesh alive as long as the batch refers to it.
      batch->members.emplace_back(d.mesh, d.model);
      // Relies on the copy that gpuMesh keeps only for meshes of at most kMaxCorners corners, so
      // members of a group must not be larger.
      const IndexedMesh& own = gpuMesh(d.mesh).kept;
      // Each mesh's own indices start at 0 and are moved past the vertices already placed: after a
      // first mesh with 24 vertices, index 5 of the second becomes 29.
      const auto base = static_cast<std::uint32_t>(placed.vertices.size());
      const glm::mat3 n = normalMatrix(d.model);
      for (MeshVertex v : own.vertices) {
        v.position = glm::vec3(d.model * glm::vec4(v.position, 1.0f));
        v.normal = n * v.normal;
        placed.vertices.push_back(v);
      }
      for (std::uint32_t index : own.indices) placed.indices.push_back(base + index);
    }
    batch->indexCount = static_cast<int>(placed.indices.size());
    upload(batch->vao, batch->vbo, batch->ebo, placed, batch->indexType);
  }
  const auto& u = u_->mesh;
  static const glm::mat4 kIdentity(1.0f);
  static const glm::mat3 kIdentity3(1.0f);
  glBindVertexArray(batch->vao);
  bound_ = nullptr;
  // The vertices are already in world space, so the model matrices must be identity or they would
  // be placed twice.
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(kIdentity));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(kIdentity3));
  glUniform4fv(u.color, 1, glm::value_ptr(group.color));
  glUniform3fv(u.emission, 1, glm::value_ptr(group.emission));
  drawTriangles(0, batch->indexCount, batch->indexType);
}

// Runs between the opaque and the blended meshes, with depth test and depth writing on. The
// viewport size goes to the shader together with a width given in pixels.
void GlRenderer::drawOutlines() {
  if (frame_.outlines.empty()) return;
  outlineProgram_->use();
  const auto& u = u_->outline;
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
  glUniform2f(u.viewport, static_cast<float>(frame_.width), static_cast<float>(frame_.height));
  // Only the hull's far side is drawn, so it shows just where it sticks out past the mesh.
  glCullFace(GL_FRONT);
  for (const OutlineDraw& d : frame_.outlines) {
    const GpuMesh& g = gpuMesh(d.mesh);
    glBindVertexArray(g.vao);
    const glm::mat3 n = normalMatrix(d.model);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(n));
    glUniform1f(u.width, d.width);
    glUniform4fv(u.color, 1, glm::value_ptr(d.color));
    // Takes the fine mesh whole; an OutlineDraw carries no chunk mask.
    drawTriangles(0, g.indexCount, g.indexType);
  }
  // The blended meshes drawn next count on back faces being culled.
  glCullFace(GL_BACK);
}

// `shape` tells the shader what kind of quad it gets: render passes 2 for decals, 0 for lines and
// 1 for particles. Blending and depth state are the caller's to set.
void GlRenderer::drawEffects(const std::vector<EffectVertex>& vertices, int shape) {
  if (vertices.empty()) return;
  effectProgram_->use();
  const auto& u = u_->effect;
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
  glUniform3fv(u.cameraPos, 1, glm::value_ptr(frame_.cameraPosition));
  const glm::vec2 fog = fogRange(frame_);
  glUniform2fv(u.fogRange, 1, glm::value_ptr(fog));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(frame_.fogColor));
  glUniform1i(u.shape, shape);
  glBindVertexArray(effects_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, effects_.vbo);
  // The three effect lists of a frame go through this one buffer in turn. Giving it new storage
  // each time lets the GL keep the earlier data for draws still waiting.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void GlRenderer::uploadAtlas() {
  if (!atlas_.dirty()) return;
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Only the band of changed rows is sent, at full width, because rows lie one after another in
  // memory. Dirty rows from 100 to 164 make 64 rows.
  const int top = atlas_.dirtyTop(), rows = atlas_.dirtyBottom() - atlas_.dirtyTop();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, atlas_.size(), rows, GL_RGBA, GL_UNSIGNED_BYTE,
                  atlas_.page().pixel(0, top));
  atlas_.markClean();
}

// With the layer on, the atlas was already uploaded and the layer redrawn by updateUiLayer, before
// the frame's own target was bound.
void GlRenderer::drawUi() {
  if (frame_.ui.empty()) return;
  if (uiLayerOn_) {
    drawUiLayer();
    return;
  }
  uploadAtlas();
  drawUiBatches(damage_);
}

// Draws the UI into whichever framebuffer is bound, which is the frame's target or the UI layer.
// `area` limits it to the pixels being redrawn there.
void GlRenderer::drawUiBatches(const FrameDamage& area) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const float w = static_cast<float>(frame_.width), h = static_cast<float>(frame_.height);
  const std::pair<const GlProgram*, const Uniforms::Ui*> programs[] = {{uiProgram_.get(), &u_->ui},
                                                                       {uiPlainProgram_.get(), &u_->uiPlain},
                                                                       {uiTiledProgram_.get(), &u_->uiTiled}};
  // Uniform values belong to a program, so each of the three is set up once here and the loop
  // below can switch between them freely.
  for (const auto& [program, u] : programs) {
    program->use();
    glUniform2f(u->screen, w, h);
    if (u->atlas >= 0) glUniform1i(u->atlas, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glBindVertexArray(ui_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, ui_.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame_.ui.size() * sizeof(UiVertex)),
               frame_.ui.data(), GL_STREAM_DRAW);
  const GlProgram* current = nullptr;
  for (const UiBatch& b : frame_.uiBatches) {
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // Whole pixels that the clip rectangle touches, within the area being redrawn.
      scissor(area, static_cast<int>(std::floor(b.clip.x)), static_cast<int>(std::floor(b.clip.y)),
              static_cast<int>(std::ceil(b.clip.xMax())), static_cast<int>(std::ceil(b.clip.yMax())));
    } else if (area.kind == FrameDamage::Kind::Area) {
      glEnable(GL_SCISSOR_TEST);
      scissor(area, 0, 0, frame_.width, frame_.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const GlProgram* program = b.look == UiLook::Plain   ? uiPlainProgram_.get()
                               : b.look == UiLook::Tiled ? uiTiledProgram_.get()
                                                         : uiProgram_.get();
    // Batches keep their order, since later ones lie on top; the program is switched only where
    // the look changes.
    if (program != current) {
      program->use();
      current = program;
    }
    if (b.look == UiLook::Tiled) {
      glUniform4fv(u_->uiTile, 1, glm::value_ptr(b.tile));
      const glm::vec2 texels =
          glm::abs(glm::vec2(b.tile.z - b.tile.x, b.tile.w - b.tile.y)) * static_cast<float>(kAtlasSize);
      // The seam is a 512th of a texel, relative to the tile's size: a tile 64 texels wide gives 1
      // / 32768. Taking at least 1 texel avoids a division by zero for an empty tile.
      glUniform2f(u_->uiSeam, 1.0f / (512.0f * std::max(texels.x, 1.0f)),
                  1.0f / (512.0f * std::max(texels.y, 1.0f)));
    }
    glDrawArrays(GL_TRIANGLES, b.firstVertex, b.vertexCount);
  }
}

// Brings the UI's texture up to date and redraws only what changed in it. It leaves its own
// framebuffer bound, so render binds the frame's target afterwards.
void GlRenderer::updateUiLayer() {
  const int w = frame_.width, h = frame_.height;
  // New pictures in the atlas can change how unchanged quads look.
  bool whole = !layerValid_ || atlas_.dirty();
  // Marks the atlas clean, so the dirty flag had to be read before this call.
  uploadAtlas();
  if (!layerFbo_ || layerWidth_ != w || layerHeight_ != h) {
    if (!layerFbo_) {
      glGenFramebuffers(1, &layerFbo_);
      glGenTextures(1, &layerTexture_);
    }
    glBindTexture(GL_TEXTURE_2D, layerTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The layer has one texel per screen pixel, so no filtering is wanted.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerTexture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the UI's framebuffer is incomplete");
    layerWidth_ = w;
    layerHeight_ = h;
    whole = true;
  }
  // Compared with layerUi_, the UI the texture really shows, and not with the last frame: a frame
  // with an empty UI does not touch the layer.
  const FrameDamage area = whole ? FrameDamage::full() : uiDamage(layerUi_, frame_);
  if (area.kind == FrameDamage::Kind::None) return;
  glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
  glViewport(0, 0, w, h);
  if (area.kind == FrameDamage::Kind::Area) {
    glEnable(GL_SCISSOR_TEST);
    scissor(area, 0, 0, w, h);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Blended into transparent black, colour comes out multiplied by alpha, and alpha is what the UI covers.
  drawUiBatches(area);
  // Keeps just the fields that uiDamage compares. The meshes and the rest of the frame have no
  // part in the layer.
  layerUi_.width = w;
  layerUi_.height = h;
  layerUi_.ui = frame_.ui;
  layerUi_.uiBatches = frame_.uiBatches;
  layerValid_ = true;
  buildLayerQuads();
}

// Covers the parts of the screen that UI triangles touch with a few rectangles, so laying the UI
// over the scene costs no fill where there is none. Triangles count by their bounding box, which
// may include a few empty squares.
void GlRenderer::buildLayerQuads() {
  const int w = frame_.width, h = frame_.height;
  // Rounds up, so a partial square at the edge counts: a width of 1366 gives 1373 / 8 = 171
  // columns, the last one 6 pixels wide.
  const int columns = (w + kLayerCell - 1) / kLayerCell, rows = (h + kLayerCell - 1) / kLayerCell;
  layerCells_.assign(static_cast<std::size_t>(columns) * rows, 0);
  const std::vector<UiVertex>& ui = frame_.ui;
  for (std::size_t i = 0; i + 2 < ui.size(); i += 3) {
    const glm::vec2 lo = glm::min(glm::min(ui[i].position, ui[i + 1].position), ui[i + 2].position);
    const glm::vec2 hi = glm::max(glm::max(ui[i].position, ui[i + 1].position), ui[i + 2].position);
    // Written as a negation so that a triangle with a NaN corner is skipped too, if the NaN
    // reaches the bounds. What passes overlaps the screen.
    if (!(hi.x > 0.0f && hi.y > 0.0f && lo.x < static_cast<float>(w) && lo.y < static_cast<float>(h)))
      continue;
    const int x0 = static_cast<int>(std::floor(std::max(lo.x, 0.0f))) / kLayerCell;
    const int y0 = static_cast<int>(std::floor(std::max(lo.y, 0.0f))) / kLayerCell;
    // Limited to the last pixel before the cast, which keeps the square within the grid. A
    // triangle from x = 5 to 17.2 touches squares 0 to 2, as 18 / 8 is 2.
    const int x1 = static_cast<int>(std::ceil(std::min(hi.x, static_cast<float>(w - 1)))) / kLayerCell;
    const int y1 = static_cast<int>(std::ceil(std::min(hi.y, static_cast<float>(h - 1)))) / kLayerCell;
    for (int y = y0; y <= y1; ++y)
      std::fill_n(layerCells_.begin() + static_cast<std::ptrdiff_t>(y) * columns + x0, x1 - x0 + 1, 1);
  }
  // Runs of touched squares in a row, a run continuing one of the row below as one rectangle.
  layerRects_.clear();
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns;) {
      const auto touched = [&](int column) {
        return layerCells_[static_cast<std::size_t>(y) * columns + column] != 0;
      };
      if (!touched(x)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < columns && touched(end)) ++end;
      // A run extends the rectangle below only if both have the same left and right ends and that
      // one stops exactly at this row. Three equal runs in successive rows thus become one
      // rectangle, and a run of another width starts a new one.
      auto below = std::find_if(layerRects_.begin(), layerRects_.end(),
                                [&](const glm::ivec4& r) { return r.x == x && r.z == end && r.w == y; });
      if (below != layerRects_.end())
        below->w = y + 1;
      else
        layerRects_.push_back({x, y, end, y + 1});
      x = end;
    }
  layerQuadVertices_.clear();
  for (const glm::ivec4& r : layerRects_) {
    // Back from squares to pixels; the last column and row are cut at the screen's edge.
    const float left = static_cast<float>(r.x * kLayerCell),
                right = static_cast<float>(std::min(r.z * kLayerCell, w));
    const float bottom = static_cast<float>(r.y * kLayerCell),
                top = static_cast<float>(std::min(r.w * kLayerCell, h));
    for (const glm::vec2 p : {glm::vec2(left, bottom), glm::vec2(right, bottom), glm::vec2(right, top),
                              glm::vec2(left, bottom), glm::vec2(right, top), glm::vec2(left, top)}) {
      UiVertex v;
      v.position = p;
      layerQuadVertices_.push_back(v);
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, layerQuads_.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layerQuadVertices_.size() * sizeof(UiVertex)),
               layerQuadVertices_.data(), GL_DYNAMIC_DRAW);
}

// Lays the UI's texture over the scene with the quads from buildLayerQuads. Their buffer still
// matches when the UI did not change, so nothing is uploaded here.
void GlRenderer::drawUiLayer() {
  if (!layerValid_ || layerWidth_ != frame_.width || layerHeight_ != frame_.height) return;  // no pixels
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The layer's colours are already multiplied by alpha, so the source factor is 1. Half-clear
  // white is stored as 0.5 with alpha 0.5 and gives 0.5 over black; multiplying by alpha again
  // would give 0.25.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (damage_.kind == FrameDamage::Kind::Area) {
    glEnable(GL_SCISSOR_TEST);
    // Outside the damaged area the kept picture already has the UI on it, and blending it in a
    // second time would thicken its half-clear parts.
    scissor(damage_, 0, 0, frame_.width, frame_.height);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  uiLayerProgram_->use();
  glUniform2f(u_->uiLayer.screen, static_cast<float>(frame_.width), static_cast<float>(frame_.height));
  glUniform1i(u_->uiLayer.atlas, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, layerTexture_);
  glBindVertexArray(layerQuads_.vao);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(layerQuadVertices_.size()));
}

// Reads the last drawn frame back as an image with its top row first. It comes from the target
// when that holds the frame and from the window otherwise.
Image GlRenderer::capture() const {
  const int w = frame_.width, h = frame_.height;
  Image image(w, h);
  if (w <= 0 || h <= 0) return image;
  const bool fromTarget = (offscreen_ || kept_) && fbo_;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fromTarget ? fbo_ : 0);
  // The back buffer holds the frame only until the window swaps its buffers, so a capture from the
  // window has to come before that.
  if (!fromTarget) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  image.flipRows();  // GL reads from the bottom row up
  // Makes the image fully opaque, whatever alpha the framebuffer was left with.
  for (std::size_t i = 3; i < image.pixels().size(); i += 4) image.pixels()[i] = 255;
  return image;
}

}  // namespace engine
