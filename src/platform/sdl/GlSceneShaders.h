#pragma once
// The scene renderer's GLSL. The scene's shaders are built in variants by
// the lines put before them (FLAT_NORMALS, PIXEL_FOG, SHADOWS, OUTLINE,
// BLOB): the software renderer pays for every branch of a shader whether
// taken or not, so each pass gets only the code it runs.
//
// The light and, but on floors, the haze are worked out per corner: a
// software renderer shades far more pixels than corners, and neither
// changes across a face (the sun is a direction, boxes are lit flat by the
// corner each face ends at) nor across anything but a floor, which reaches
// the horizon and so takes its haze per pixel. The sun's shadow is looked
// up per pixel.

namespace garrison::shaders {

inline constexpr const char* kVersion = "#version 330 core\n";

inline constexpr const char* kSceneVertex = R"(
#ifdef FLAT_NORMALS
#define FACE flat
#else
#define FACE
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uSunViewProjection;
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec2 uFog;        // metres where the haze starts and where it hides everything
uniform float uOutline;   // metres pushed out per metre away from the eye
FACE out vec4 vColor;     // lit by the sky, and by the sun unless shadows are mapped
#ifdef SHADOWS
FACE out vec3 vSunLight;  // what the sun adds where it is not shadowed
out vec4 vSun;
#endif
#ifdef PIXEL_FOG
out vec3 vWorld;
#else
out float vHaze;
#endif
#ifdef BLOB
out vec2 vLocal;
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Placements are rotations times scales, so the normal transform is the
  // model's 3x3 over the squared scale of each axis.
  vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                     dot(model[2].xyz, model[2].xyz));
  vec3 inverseScale2 = 1.0 / max(scale2, vec3(1e-10));
#ifdef OUTLINE
  // Out along the corner, for an outline of the same width on screen near
  // and far; a box's corner points where its position does.
#ifdef FLAT_NORMALS
  vec3 push = aPosition;
#else
  vec3 push = aNormal;
#endif
  world.xyz += normalize(mat3(model) * (push * inverseScale2)) * (uOutline * distance(world.xyz, uEye));
  vColor = aColor;
#else
  vec3 n = normalize(mat3(model) * (aNormal * inverseScale2));
  // The sky lights from above, the ground bounces a warmer light from below.
  vec3 sky = mix(vec3(0.33, 0.30, 0.26), vec3(0.55, 0.60, 0.70), 0.5 + 0.5 * n.y);
  vec3 sun = vec3(1.0, 0.94, 0.84) * (0.78 * max(dot(n, uToSun), 0.0));
#ifdef SHADOWS
  vColor = vec4(aColor.rgb * sky, aColor.a);
  vSunLight = aColor.rgb * sun;
  vSun = uSunViewProjection * world;
#else
  vColor = vec4(aColor.rgb * (sky + sun), aColor.a);
#endif
#endif
#ifdef PIXEL_FOG
  vWorld = world.xyz;
#else
  vHaze = smoothstep(uFog.x, uFog.y, distance(world.xyz, uEye));
#endif
#ifdef BLOB
  vLocal = aPosition.xz;
#endif
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSceneFragment = R"(
#ifdef FLAT_NORMALS
#define FACE flat
#else
#define FACE
#endif
FACE in vec4 vColor;
#ifdef SHADOWS
FACE in vec3 vSunLight;
in vec4 vSun;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef PIXEL_FOG
in vec3 vWorld;
uniform vec3 uEye;
uniform vec2 uFog;
#else
in float vHaze;
#endif
#ifdef BLOB
in vec2 vLocal;
#endif
uniform vec3 uFogColor;
uniform vec4 uOutlineColor;
out vec4 fragColor;

void main() {
#ifdef PIXEL_FOG
  float haze = smoothstep(uFog.x, uFog.y, distance(vWorld, uEye));
#else
  float haze = vHaze;
#endif
#if defined(BLOB)
  float r = length(vLocal) * 2.0;
  fragColor = vec4(0.0, 0.0, 0.0, vColor.a * (1.0 - smoothstep(0.15, 1.0, r)) * (1.0 - haze));
#elif defined(OUTLINE)
  fragColor = vec4(mix(uOutlineColor.rgb, uFogColor, haze), 1.0);
#else
  vec3 lit = vColor.rgb;
#ifdef SHADOWS
  // Outside the map (far off, past the shadow range) the sun shines. One
  // filtered tap compares four texels: an edge softened over one.
  vec3 p = clamp(vSun.xyz / vSun.w * 0.5 + 0.5, vec3(0.0), vec3(1.0));
  lit += vSunLight * texture(uShadowMap, p);
#endif
  fragColor = vec4(mix(lit, uFogColor, haze), vColor.a);
#endif
}
)";

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uSunViewProjection;
void main() {
  gl_Position = uSunViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// One triangle over the whole screen at the far plane, drawn last so that
// only the pixels nothing else covered pay for it; each pixel's colour by
// how high its ray looks above the horizon.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar;  // the far plane's point, homogeneous: linear across the screen
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 ndc = corner * 2.0 - 1.0;
  vFar = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  vec3 direction = normalize(vFar.xyz / vFar.w - uEye);
  fragColor = vec4(mix(uHorizon, uZenith, smoothstep(0.0, 0.55, direction.y)), 1.0);
}
)";

}  // namespace garrison::shaders
