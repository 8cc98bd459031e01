#pragma once

// GL for the renderer only. The GL 3.3 core / ES 3.0 entry points are linked directly: on desktop Linux
// the system's GL library (glvnd) exports them all, and emscripten provides them for WebGL2, so no loader
// is needed on either.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
