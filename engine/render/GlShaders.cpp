#include "engine/render/GlShaders.h"

namespace engine::shaders {

// Lit per face: every corner of a face carries the face's normal, and the colour is taken flat from its
// last corner (so corners can be shared between faces); the fog follows the distance across the face.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec2 uFogRange;
flat out vec4 vColor;
out float vFog;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
  vec3 n = normalize(uNormalMatrix * aNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  vColor = vec4(uColor.rgb * aColor.rgb * (uAmbient + uLightColor * diffuse) + uEmission, uColor.a * aColor.a);
  vFog = clamp((distance(world.xyz, uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
}
)";

const char* const kMeshFragment = R"(
flat in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a);
}
)";

// The hull behind the mesh, pushed out along the smoothed normals by a fixed number of pixels.
const char* const kOutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aSmoothNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
  vec4 clip = uViewProj * uModel * vec4(aPosition, 1.0);
  vec2 dir = (uViewProj * vec4(uNormalMatrix * aSmoothNormal, 0.0)).xy;
  float len = length(dir);
  if (len > 1e-6) clip.xy += dir / len * (uWidth * 2.0 / uViewport) * clip.w;
  gl_Position = clip;
}
)";

const char* const kOutlineFragment = R"(
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = uColor;
}
)";

// Lines, burn marks and particles: world-space corners with a colour; uv spans -1..1 across a disc.
const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec2 uFogRange;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
  gl_Position = uViewProj * vec4(aPosition, 1.0);
  vUv = aUv;
  vColor = aColor;
  vFog = clamp((distance(aPosition, uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
}
)";

// uShape: 0 solid, 1 soft disc (particles), 2 ragged burn mark.
const char* const kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform int uShape;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
  float a = vColor.a;
  float r = length(vUv);
  if (uShape == 1) {
    a *= 1.0 - smoothstep(0.45, 1.0, r);
  } else if (uShape == 2) {
    float angle = atan(vUv.y, vUv.x);
    float edge = 0.8 + 0.09 * sin(angle * 7.0) + 0.05 * sin(angle * 13.0 + 1.3);
    a *= 1.0 - smoothstep(edge * 0.45, edge, r);
  }
  if (a <= 0.003) discard;
  fragColor = vec4(mix(vColor.rgb, uFogColor, vFog), a);
}
)";

// Every corner of a UI quad has the quad's colour, so the colour is passed flat: a software rasteriser then
// has one value less to interpolate at each pixel.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uAtlas, vUv) * vColor;
}
)";

// UI over a white part of the atlas: the texture would only multiply the colour by one.
const char* const kUiPlainVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
flat out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vColor = aColor;
}
)";

const char* const kUiPlainFragment = R"(
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// A tiled picture in one quad: vUv counts tiles from the lower-left corner, and each tile shows the atlas
// rectangle uTile (left, top, right, bottom; v runs down the page). A pixel centred on a seam shows the tile
// a quad of its own would give it here (the one right of it, the one above), whichever way rounding went:
// uSeam, a 512th of a texel in tiles, is too little to move what filtering reads.
const char* const kUiTiledFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uAtlas;
uniform vec4 uTile;
uniform vec2 uSeam;
layout(location = 0) out vec4 fragColor;
void main() {
  vec2 t = fract(vUv + uSeam);
  fragColor = texture(uAtlas, vec2(mix(uTile.x, uTile.z, t.x), mix(uTile.w, uTile.y, t.y))) * vColor;
}
)";

// The UI's own picture laid over the scene pixel for pixel: it is the screen's size, so no filtering.
const char* const kUiLayerVertex = R"(
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiLayerFragment = R"(
uniform sampler2D uLayer;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0);
}
)";

}  // namespace engine::shaders
