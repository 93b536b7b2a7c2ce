#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace engine::render::shaders {

// Lit or unlit surfaces: one directional light with a shadow map, up to
// kMaxLights point and spot lights (one spot with a shadow map), linear fog.
constexpr int kMaxLights = 8;



// Both stages are compiled once per combination of features, chosen by
// defines put after the version line (see surfaceDefines): the software
// rasteriser runs every branch of a shader, so features a draw does not use
// must not be in its code at all.
//   LIT          lights apply (else the colour as it is)
//   TEX_MODE     0 none, 1 colour texture, 2 coverage texture (alpha in red)
//   DIR_LIGHT    a directional light;  DIR_SHADOW  with its shadow map
//   LIGHT_COUNT  point and spot lights; SPOT_SHADOW  one of them has a shadow map
//   FOG          linear fog
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale.xy, offset.zw
// Shadow-map coordinates are made per vertex (the maps' projections are
// linear over a triangle), with the receiver pushed along its normal
// against self-shadowing.
uniform mat4 uDirShadowMatrix;
uniform float uDirShadowBias;
uniform mat4 uSpotShadowMatrix;
uniform vec3 uSpotShadowPos;
uniform float uSpotShadowBias;  // per metre from the light
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vDirShadow;
out vec4 vSpotShadow;
out float vDepth;  // along the camera's forward axis: linear over a triangle, unlike the distance
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#if LIT && DIR_SHADOW
  vDirShadow = (uDirShadowMatrix * vec4(world.xyz + normalize(vNormal) * uDirShadowBias, 1.0)).xyz;
#endif
#if LIT && SPOT_SHADOW
  float toSpot = length(uSpotShadowPos - world.xyz);
  vSpotShadow = uSpotShadowMatrix * vec4(world.xyz + normalize(vNormal) * (uSpotShadowBias * toSpot), 1.0);
#endif
  gl_Position = uViewProjection * world;
  vDepth = gl_Position.w;
}
)";

inline constexpr const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vDirShadow;
in vec4 vSpotShadow;
in float vDepth;
out vec4 outColor;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uDirToLight;
uniform vec3 uDirColor;
uniform sampler2DShadow uDirShadow;
#if LIGHT_COUNT > 0
uniform vec4 uLightPosRange[LIGHT_COUNT];  // position, range
uniform vec3 uLightColor[LIGHT_COUNT];
uniform vec4 uLightSpot[LIGHT_COUNT];      // direction, cos of the outer half-angle (-2: a point light)
uniform float uLightSpotInner[LIGHT_COUNT];
#endif
uniform int uSpotShadowIndex;
uniform sampler2DShadow uSpotShadow;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

// Outside a map's square its border (depth 1) reads as lit; depth past the
// far plane is clamped onto it.
float shadowAt(sampler2DShadow map, vec3 c) { return texture(map, vec3(c.xy, min(c.z, 1.0))); }

void main() {
  vec4 albedo = uColor;
#if TEX_MODE == 1
  albedo *= texture(uTexture, vUv);
#elif TEX_MODE == 2
  albedo.a *= texture(uTexture, vUv).r;
#endif
  vec3 colour = albedo.rgb;
#if LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = uAmbient;
#if DIR_LIGHT
  float sun = max(dot(n, uDirToLight), 0.0);
#if DIR_SHADOW
  sun *= shadowAt(uDirShadow, vDirShadow);
#endif
  light += uDirColor * sun;
#endif
#if LIGHT_COUNT > 0
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    vec3 toLight = uLightPosRange[i].xyz - vWorld;
    float dist = length(toLight);
    vec3 l = toLight / max(dist, 1e-4);
    float r = dist / uLightPosRange[i].w;
    float att = clamp(1.0 - r * r, 0.0, 1.0);
    att *= att * max(dot(n, l), 0.0);
    if (uLightSpot[i].w > -1.5) att *= smoothstep(uLightSpot[i].w, uLightSpotInner[i], dot(-l, uLightSpot[i].xyz));
#if SPOT_SHADOW
    if (i == uSpotShadowIndex && vSpotShadow.w > 0.0) att *= shadowAt(uSpotShadow, vSpotShadow.xyz / vSpotShadow.w);
#endif
    light += uLightColor[i] * att;
  }
#endif
  colour *= light;
#endif
  colour += uEmissive;
#if FOG
  float f = clamp((uFogRange.y - vDepth) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
  colour = mix(uFogColor, colour, f);
#endif
  outColor = vec4(colour, albedo.a);
}
)";

// Depth only (shadow maps) or one flat colour (the outline mask).
inline constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kFlatFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 outColor;
void main() { outColor = uColor; }
)";

// A triangle that covers the viewport, made from gl_VertexID alone.
inline constexpr const char* kFullscreenVertex = R"(#version 330 core
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Paints the pixels outside the highlighted silhouettes that lie within
// uWidth pixels of one, in that silhouette's colour.
inline constexpr const char* kOutlineFragment = R"(#version 330 core
uniform sampler2D uMask;
uniform vec2 uTexel;
uniform float uWidth;
out vec4 outColor;
void main() {
  vec2 uv = gl_FragCoord.xy * uTexel;
  if (texture(uMask, uv).a > 0.5) discard;
  for (int ring = 1; ring <= 2; ++ring) {
    float r = uWidth * float(ring) * 0.5;
    for (int i = 0; i < 12; ++i) {
      float a = 6.2831853 * (float(i) + 0.5 * float(ring - 1)) / 12.0;
      vec4 s = texture(uMask, uv + vec2(cos(a), sin(a)) * r * uTexel);
      if (s.a > 0.5) {
        outColor = vec4(s.rgb, 1.0);
        return;
      }
    }
  }
  discard;
}
)";

inline constexpr const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = vec2(aUv.x, 1.0 - aUv.y);  // overlay uvs start at the picture's top
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uTexMode;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
  vec4 c = vColor;
  if (uTexMode == 1) c *= texture(uTexture, vUv);
  else if (uTexMode == 2) c.a *= texture(uTexture, vUv).r;
  outColor = c;
}
)";

}  // namespace engine::render::shaders
