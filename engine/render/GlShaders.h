#pragma once

// The renderer's GLSL, written once for desktop GL 3.3 core and ES 3.0 (GlProgram adds the #version line).
namespace engine::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kUiPlainVertex;
extern const char* const kUiPlainFragment;
extern const char* const kUiTiledFragment;
extern const char* const kUiLayerVertex;
extern const char* const kUiLayerFragment;

}  // namespace engine::shaders
