#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace engine::render::shaders {

// Lit or unlit surfaces: one directional light with a shadow map, up to
// kMaxLights point and spot lights (one spot with a shadow map), linear fog.
constexpr int kMaxLights = 8;



// Both stages are compiled once per combination of features, chosen by
// defines put after the version line (see surfaceFor): the software
// rasteriser runs every branch of a shader, so features a draw does not use
// must not be in its code at all.
//   LIT          lights apply (else the colour as it is)
//   TEX_MODE     0 none, 1 colour texture, 2 coverage texture (alpha in red)
//   NORMAL_MAP   a tangent-space normal map with gloss in alpha
//   WORLD_UV     uvs from the position along the object's axes (box projection)
//   SPECULAR     highlights
//   DIR_LIGHT    a directional light;  DIR_SHADOW  with its shadow map
//   LIGHT_COUNT  point and spot lights (at most four)
//   SPOT_SHADOW  the first of them is the spot light with a shadow map
//   POINT_SHADOWS  bits: cube map 0, cube map 1 shadows one of the next lights
//   SLOT_SHADOW_0..3  each light's shadow: 0 none, 1 the spot's map, 2 cube 0, 3 cube 1
//   SLOT_SPOT_0..3    each light is a spot (1) or a point light (0)
//   SOFT_SHADOWS 0 one filtered shadow tap, 1 two, 2 four
//   FILMIC       colours are sRGB, light is linear, exposure and a tone curve
//   FOG          linear fog;  HEIGHT_FOG  fog that fills what lies low
//   GRAIN        film grain
//   VIGNETTE     darkening towards the picture's corners (the last thing a pixel gets)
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
out vec3 vTangent;
out vec3 vBitangent;
out vec3 vDirShadow;
out vec4 vSpotShadow;
out float vDepth;  // along the camera's forward axis: linear over a triangle, unlike the distance
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
#if WORLD_UV
  // Metres along the object's own axes, with its placement folded in so that
  // boxes side by side continue one another's pattern.
  vec3 axisLen = vec3(length(uModel[0].xyz), length(uModel[1].xyz), length(uModel[2].xyz));
  mat3 axes = mat3(uModel[0].xyz / axisLen.x, uModel[1].xyz / axisLen.y, uModel[2].xyz / axisLen.z);
  vec3 p = aPosition * axisLen + transpose(axes) * uModel[3].xyz;
  vec3 an = abs(aNormal);
  vec2 uv;
  if (an.y >= an.x && an.y >= an.z) { uv = p.xz; vTangent = axes[0]; vBitangent = axes[2]; }
  else if (an.x >= an.z) { uv = p.zy; vTangent = axes[2]; vBitangent = axes[1]; }
  else { uv = p.xy; vTangent = axes[0]; vBitangent = axes[1]; }
  vUv = uv * uUvTransform.xy + uUvTransform.zw;
#else
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vTangent = vec3(0.0);
  vBitangent = vec3(0.0);
#endif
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

// What the screen's programs share: the vignette as a factor on a pixel's
// final colour, so that no pass of its own goes over the picture (the
// darkening is a smooth step of the squared distance from the middle).
#define HL_VIGNETTE_GLSL \
  "uniform vec3 uVignette;\n" \
  "float vignetteAt(vec2 pixel) {\n" \
  "  vec2 d = pixel * uVignette.yz - 0.5;\n" \
  "  float t = clamp((dot(d, d) * 2.0 - 0.3) * (1.0 / 0.45), 0.0, 1.0);\n" \
  "  return 1.0 - uVignette.x * t * t * (3.0 - 2.0 * t);\n" \
  "}\n"

inline constexpr const char* kSurfaceFragment = HL_VIGNETTE_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vTangent;
in vec3 vBitangent;
in vec3 vDirShadow;
in vec4 vSpotShadow;
in float vDepth;
out vec4 outColor;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform sampler2D uTexture;
uniform sampler2D uNormalMap;
uniform vec2 uSurface;  // roughness, specular
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uDirToLight;
uniform vec3 uDirColor;
uniform sampler2DShadow uDirShadow;
uniform vec2 uShadowTexel;  // one texel of the sun's map, of the spot's map
#if LIGHT_COUNT > 0
uniform vec4 uLightPosRange[LIGHT_COUNT];  // position, 1 / range^2
uniform vec3 uLightColor[LIGHT_COUNT];
uniform vec4 uLightSpot[LIGHT_COUNT];      // direction, cos of the outer half-angle (-2: a point light)
uniform float uLightSpotInner[LIGHT_COUNT];
#endif
uniform sampler2DShadow uSpotShadow;
#if POINT_SHADOWS > 0
uniform vec2 uPointShadowDepth[2];  // the cubes' projections: (f + n) / (f - n), 2 f n / (f - n)
#endif
#if (POINT_SHADOWS & 1) != 0
uniform samplerCubeShadow uPointShadow0;
#endif
#if (POINT_SHADOWS & 2) != 0
uniform samplerCubeShadow uPointShadow1;
#endif
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uHeightFog;  // top, 1 / fade, density, unused
uniform vec3 uHeightFogColor;
uniform float uExposure;
uniform vec2 uGrain;  // strength, time

// Outside a map's square its border (depth 1) reads as lit; depth past the
// far plane is clamped onto it.
float shadowAt(sampler2DShadow map, vec3 c, float texel) {
  c.z = min(c.z, 1.0);
#if SOFT_SHADOWS == 2
  // Four bilinear-compared taps on a rotated square: a soft edge about three texels wide.
  float s = texture(map, vec3(c.xy + vec2(-0.6, -1.4) * texel, c.z));
  s += texture(map, vec3(c.xy + vec2(1.4, -0.6) * texel, c.z));
  s += texture(map, vec3(c.xy + vec2(0.6, 1.4) * texel, c.z));
  s += texture(map, vec3(c.xy + vec2(-1.4, 0.6) * texel, c.z));
  return s * 0.25;
#elif SOFT_SHADOWS == 1
  // Two taps across a diagonal: half the cost, a softer edge than one.
  return 0.5 * (texture(map, vec3(c.xy + vec2(-0.7, -0.7) * texel, c.z)) +
                texture(map, vec3(c.xy + vec2(0.7, 0.7) * texel, c.z)));
#else
  return texture(map, c);
#endif
}

// What the lights' loop shares: the shading normal and the highlight's shape.
vec3 gN;
vec3 gLight;
#if SPECULAR
vec3 gToEye;
float gNorm, gPower;  // the highlight's scale, its power times log2(e)
vec3 gShine;
#endif

#if SPECULAR
// Blinn-Phong's cos^power of the half-vector angle, as exp(power (cos - 1)):
// the same peak and nearly the same spread, one exp2 where pow costs a log2
// and an exp2 per light on the software rasteriser.
float highlight(float cosine) {
  return exp2(gPower * (max(cosine, 0.0) - 1.0));
}
#endif

#if POINT_SHADOWS > 0
// The light of a point light at this pixel, unless its cube map saw
// something nearer in that direction.
float pointShadowAt(samplerCubeShadow map, vec3 toLight, float dist, vec2 projection) {
  vec3 d = -toLight + gN * (0.02 + 0.01 * dist);
  float z = max(abs(d.x), max(abs(d.y), abs(d.z)));
  return texture(map, vec4(d, 0.5 * (projection.x - projection.y / z) + 0.5));
}
#endif

#if SPOT_SHADOW
float spotShadow() {
  return vSpotShadow.w > 0.0 ? shadowAt(uSpotShadow, vSpotShadow.xyz / vSpotShadow.w, uShadowTexel.y) : 1.0;
}
#endif

#if LIGHT_COUNT > 0
// Point or spot light `i`. The lights come one by one with their slot, kind
// and shadow fixed when the program is made (constants here, so the compiler
// drops what a slot does not use): the software rasteriser runs every branch
// of a loop or an `if` on every pixel, taken or not.
void addLight(int i, int shadowKind, bool spot) {
  vec3 toLight = uLightPosRange[i].xyz - vWorld;
  float d2 = dot(toLight, toLight);
  float inv = inversesqrt(max(d2, 1e-8));
  vec3 l = toLight * inv;
  float att = clamp(1.0 - d2 * uLightPosRange[i].w, 0.0, 1.0);
  att *= att * max(dot(gN, l), 0.0);
#if SPOT_SHADOW
  if (shadowKind == 1) att *= spotShadow();
#endif
#if (POINT_SHADOWS & 1) != 0
  if (shadowKind == 2) att *= pointShadowAt(uPointShadow0, toLight, d2 * inv, uPointShadowDepth[0]);
#endif
#if (POINT_SHADOWS & 2) != 0
  if (shadowKind == 3) att *= pointShadowAt(uPointShadow1, toLight, d2 * inv, uPointShadowDepth[1]);
#endif
  if (spot) att *= smoothstep(uLightSpot[i].w, uLightSpotInner[i], dot(-l, uLightSpot[i].xyz));
  gLight += uLightColor[i] * att;
#if SPECULAR
  gShine += uLightColor[i] * (att * gNorm * highlight(dot(gN, normalize(l + gToEye))));
#endif
}
#endif

#if FILMIC
// Reinhard's curve with a white point of 4: the dark keeps its detail (slope
// one at black), and strong lights roll off softly instead of flattening
// into one colour; each channel by the pixel's luminance, so hues hold.
vec3 toneCurve(vec3 x) {
  float l = dot(x, vec3(0.2126, 0.7152, 0.0722));
  float t = l * (1.0 + l * (1.0 / 16.0)) / (1.0 + l);
  vec3 c = x * (t / max(l, 1e-5));
  // What the curve leaves above one spills over into white, like a bright lamp does.
  float over = max(max(c.r, max(c.g, c.b)) - 1.0, 0.0);
  return min(c + over * 0.5, vec3(1.0));
}
#endif

void main() {
  vec4 albedo = uColor;
#if TEX_MODE == 1
  vec4 texel = texture(uTexture, vUv);
#if FILMIC
  texel.rgb *= texel.rgb;  // sRGB to linear, near enough
#endif
  albedo *= texel;
#elif TEX_MODE == 2
  albedo.a *= texture(uTexture, vUv).r;
#endif
  vec3 colour = albedo.rgb;
#if LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float gloss = 0.5;
#if NORMAL_MAP
  vec4 nm = texture(uNormalMap, vUv);
  vec3 tn = nm.xyz * 2.0 - 1.0;
  gloss = nm.a;
#if WORLD_UV
  vec3 t = vTangent, b = vBitangent;
#else
  // The frame from the screen-space slopes of position and uv.
  vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
  vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float invmax = inversesqrt(max(dot(t, t), dot(b, b)) + 1e-12);
  t *= invmax;
  b *= invmax;
#endif
  n = normalize(t * tn.x + b * tn.y + n * tn.z);
#endif
  gN = n;
  gLight = uAmbient;
#if SPECULAR
  gToEye = normalize(uEye - vWorld);
  float rough = clamp(uSurface.x + (0.5 - gloss) * 0.5, 0.04, 1.0);
  float power = exp2(11.0 * (1.0 - rough) + 1.0);
  gNorm = (power + 8.0) * 0.04 * uSurface.y;
  gPower = power * 1.442695;  // log2(e)
  gShine = vec3(0.0);
#endif
#if DIR_LIGHT
  float sun = max(dot(n, uDirToLight), 0.0);
#if DIR_SHADOW
  sun *= shadowAt(uDirShadow, vDirShadow, uShadowTexel.x);
#endif
  gLight += uDirColor * sun;
#if SPECULAR
  gShine += uDirColor * (sun * gNorm * highlight(dot(n, normalize(uDirToLight + gToEye))));
#endif
#endif
#if LIGHT_COUNT > 0
  addLight(0, SLOT_SHADOW_0, SLOT_SPOT_0 != 0);
#endif
#if LIGHT_COUNT > 1
  addLight(1, SLOT_SHADOW_1, SLOT_SPOT_1 != 0);
#endif
#if LIGHT_COUNT > 2
  addLight(2, SLOT_SHADOW_2, SLOT_SPOT_2 != 0);
#endif
#if LIGHT_COUNT > 3
  addLight(3, SLOT_SHADOW_3, SLOT_SPOT_3 != 0);
#endif
  colour *= gLight;
#if SPECULAR
  colour += gShine;
#endif
#endif
  colour += uEmissive;
#if FILMIC && LIT
  colour = sqrt(toneCurve(colour * uExposure));
#elif FILMIC
  colour = sqrt(colour);
#endif
#if GRAIN
  // Film grain, moving with time; arithmetic only (sin is dear here).
  vec3 q = fract(vec3(gl_FragCoord.xyx + fract(uGrain.y * 7.31) * 613.0) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  colour += (fract((q.x + q.y) * q.z) - 0.5) * uGrain.x * 0.1 * (0.3 + colour);
#endif
#if FOG
  float f = clamp((uFogRange.y - vDepth) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
  colour = mix(uFogColor, colour, f);
#endif
#if HEIGHT_FOG
  float below = clamp((uHeightFog.x - vWorld.y) * uHeightFog.y, 0.0, 1.0);
  colour = mix(colour, uHeightFogColor, below * (1.0 - exp(-uHeightFog.z * vDepth)));
#endif
#if VIGNETTE
  colour *= vignetteAt(gl_FragCoord.xy);
#endif
  outColor = vec4(colour, albedo.a);
}
)";

// Glow around a light: a camera-facing disc, brightest at its middle, added
// onto what is drawn (the depth test hides it behind walls).
inline constexpr const char* kHaloVertex = R"(#version 330 core
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vAt;
out float vDepth;
void main() {
  vec2 corner = vec2(float((gl_VertexID == 1 || gl_VertexID == 2 || gl_VertexID == 4) ? 1 : -1),
                     float((gl_VertexID == 2 || gl_VertexID == 4 || gl_VertexID == 5) ? 1 : -1));
  vAt = corner;
  gl_Position = uViewProjection * vec4(uCentre + uRight * corner.x + uUp * corner.y, 1.0);
  vDepth = gl_Position.w;
}
)";

inline constexpr const char* kHaloFragment = "#version 330 core\n" HL_VIGNETTE_GLSL R"(
in vec2 vAt;
in float vDepth;
uniform vec3 uColour;
uniform vec2 uFogRange;
out vec4 outColor;
void main() {
  float r2 = dot(vAt, vAt);
  if (r2 >= 1.0) discard;
  float g = (1.0 - r2);
  g = g * g * (0.25 + 0.75 * g * g);
  float fog = clamp((uFogRange.y - vDepth) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
  outColor = vec4(uColour * (g * fog * vignetteAt(gl_FragCoord.xy)), 1.0);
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

// The camera's clear colour under the vignette, where no surface was drawn:
// a triangle on the far plane that the depth test lets through only there.
inline constexpr const char* kBackgroundVertex = R"(#version 330 core
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

inline constexpr const char* kBackgroundFragment = "#version 330 core\n" HL_VIGNETTE_GLSL R"(
uniform vec4 uColor;
out vec4 outColor;
void main() { outColor = vec4(uColor.rgb * vignetteAt(gl_FragCoord.xy), uColor.a); }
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
