#pragma once
// The scene renderer's GLSL. The scene's fragment shader is built in
// variants by the lines put before it (LIT, FLAT_NORMALS, SHADOWS,
// OUTLINE, BLOB): the software renderer pays for every branch of a shader
// whether taken or not, so each pass gets only the code it runs.

namespace garrison::shaders {

inline constexpr const char* kVersion = "#version 330 core\n";

inline constexpr const char* kSceneVertex = R"(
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
uniform float uOutline;  // metres pushed out per metre away from the eye; 0 draws no outline
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vSun;
out vec2 vLocal;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Placements are rotations times scales, so the normal transform is the
  // model's 3x3 over the squared scale of each axis.
  vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                     dot(model[2].xyz, model[2].xyz));
  vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-10)));
  // An outline of the same width on screen near and far.
  world.xyz += normalize(vNormal) * (uOutline * distance(world.xyz, uEye));
  vWorld = world.xyz;
  vColor = aColor;
  vSun = uSunViewProjection * world;
  vLocal = aPosition.xz;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSceneFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vSun;
in vec2 vLocal;
uniform sampler2DShadow uShadowMap;
uniform vec3 uToSun;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;            // metres where the haze starts and where it hides everything
uniform vec4 uOutlineColor;
out vec4 fragColor;

float Haze() {
  return smoothstep(uFog.x, uFog.y, distance(vWorld, uEye));
}

float SunLight() {
#ifdef SHADOWS
  // Outside the map (far off, past the shadow range) the sun shines.
  vec3 p = clamp(vSun.xyz / vSun.w * 0.5 + 0.5, vec3(0.0), vec3(1.0));
  // One filtered tap compares four texels: an edge softened over one.
  return texture(uShadowMap, p);
#else
  return 1.0;
#endif
}

void main() {
#if defined(BLOB)
  float r = length(vLocal) * 2.0;
  fragColor = vec4(0.0, 0.0, 0.0, vColor.a * (1.0 - smoothstep(0.15, 1.0, r)) * (1.0 - Haze()));
#elif defined(OUTLINE)
  fragColor = vec4(mix(uOutlineColor.rgb, uFogColor, Haze()), 1.0);
#else
#ifdef FLAT_NORMALS
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(n, uEye - vWorld) < 0.0) n = -n;
#else
  vec3 n = normalize(vNormal);
#endif
  float sun = max(dot(n, uToSun), 0.0) * SunLight();
  // The sky lights from above, the ground bounces a warmer light from below.
  vec3 sky = mix(vec3(0.33, 0.30, 0.26), vec3(0.55, 0.60, 0.70), 0.5 + 0.5 * n.y);
  vec3 lit = vColor.rgb * (sky + vec3(1.0, 0.94, 0.84) * sun * 0.78);
  fragColor = vec4(mix(lit, uFogColor, Haze()), vColor.a);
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
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = corner * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - uEye);
  fragColor = vec4(mix(uHorizon, uZenith, smoothstep(0.0, 0.55, direction.y)), 1.0);
}
)";

}  // namespace garrison::shaders
