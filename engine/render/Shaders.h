/*
 * Holds the GLSL text of every built-in pass as string constants, paired by name: what a vertex
 * source declares as out, its fragment source takes as in, so both must be compiled with the same
 * defines. Scene colours take one of two routes. Without ENCODE_OUTPUT, Output() passes linear
 * light through and kPostFragment smooths, exposes and encodes the finished picture; with it, each
 * pixel is encoded as it is drawn. A source that calls Output() needs kOutput in front of it. The
 * curves and the sky gradient stand in several strings, so a change to one copy has to be carried
 * to the others.
 */
#pragma once
// The built-in shaders, in the GLSL ES 3.00 subset (ShaderProgram adds the version line).
// Everything 3D is shaded in linear light; in a floating-point buffer that the post pass encodes
// for the screen, or (the light tier) encoded by each shader as it draws. Variants are chosen by
// defines that RenderBackend puts in front of the source: SHADOW_TAPS (0, 1, 4 or 12), UNLIT,
// TEXTURED, GRAY (a greyed material), ENCODE_OUTPUT; fragment sources end by calling Output() from kOutput. The
// interface is drawn afterwards straight in sRGB, as its colours are authored.

namespace engine::shaders {

// Ends every fragment shader that draws the scene. With ENCODE_OUTPUT (the light tier, no float
// buffer) the colour is tone-mapped and encoded for the screen right here, vignette included,
// instead of in a post pass over the whole picture.
inline constexpr const char* kOutput = R"(
#ifdef ENCODE_OUTPUT
uniform float uExposure;
uniform float uVignette;
uniform vec2 uInvTargetSize;  // one over the target's size in pixels
// Cheap forms of the post pass's curves, run on every pixel drawn: a rational roll-off for the
// shoulder and the sRGB curve as a blend of the square root and the identity (within 1 % above
// the darkest tones), with no exp or pow.
vec3 Shoulder(vec3 x) {
  vec3 over = max(x - 0.8, 0.0);
  return min(x, 0.8) + 0.2 * over / (over + 0.2);
}
vec3 ToSrgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return 1.148 * sqrt(c) - 0.148 * c;
}
vec4 Output(vec3 c, float a) {
  c = Shoulder(c * uExposure);
  vec2 q = gl_FragCoord.xy * uInvTargetSize - 0.5;
  c *= 1.0 - uVignette * dot(q, q) * 1.2;
  return vec4(ToSrgb(c), a);
}
#else
vec4 Output(vec3 c, float a) { return vec4(c, a); }
#endif
)";

// Runs once per vertex and keeps the world position for lighting and fog. Normals go through their
// own matrix because uneven scale bends them differently from positions. vNormal is normalised
// before the shadow offset, so the 0.06 is a distance in world units whatever the model's scale.
// SHADOW_TAPS needs a number, even 0, since #if tests it, and it must match the value given to
// kLitFragment, where vLight is declared under the same condition.
inline constexpr const char* kLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uLightVP;
// NOTE: every value passed on is interpolated for every pixel, so a variant passes only what
// its fragment shader reads.
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
#if SHADOW_TAPS > 0
out vec4 vLight;
#endif
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(uNormalMat * aNormal);
  vColor = aColor;
#ifdef TEXTURED
  vUv = aUv;
#endif
#if SHADOW_TAPS > 0
  // Normal offset keeps lit faces from shadowing themselves.
  vLight = uLightVP * vec4(world.xyz + vNormal * 0.06, 1.0);
#endif
  gl_Position = uViewProj * world;
}
)";

// Builds the surface colour from uniform, vertex and texture colour, then lights it, blends in
// emission and fogs it last, so glowing things fade with distance too. Wrapped diffuse reaches 0
// at ndl = -0.3 instead of 0; at ndl = 0 it is 0.3 / 1.3 = 0.23, which the smoothstep factor
// lowers to about 0.12. Points outside the shadow map count as lit, and the fade by 12 brings
// shadows to full strength a twelfth of the map in from its border, so no hard edge shows.
// uLightDir must have unit length for ndl and the highlight to hold.
inline constexpr const char* kLitFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
#endif
#if SHADOW_TAPS > 0
in vec4 vLight;
#endif
uniform vec4 uColor;          // linear
uniform float uGray;
uniform float uEmission;
uniform sampler2D uTex;
uniform vec3 uLightDir;       // towards the light
uniform vec3 uLightColor;     // linear, times intensity
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
uniform vec4 uFog;            // start, end, on, unused
uniform vec3 uFogColor;
uniform highp sampler2DShadow uShadow;
uniform float uShadowStrength;
uniform float uShadowTexel;
layout(location = 0) out vec4 outColor;

#if SHADOW_TAPS == 12
const vec2 kPoisson[12] = vec2[12](
  vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
  vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
  vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));
#elif SHADOW_TAPS == 4
const vec2 kPoisson[4] = vec2[4](vec2(-0.6, -0.35), vec2(0.35, -0.6), vec2(0.6, 0.35), vec2(-0.35, 0.6));
#endif

float ShadowLit() {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
  // The sampler's own 2 x 2 comparison filter: one lookup.
  float lit = texture(uShadow, vec3(p.xy, p.z - 0.0004));
#else
  // A wide Poisson disc: soft-edged shadows, as under an overcast sun.
  float sum = 0.0;
  float radius = uShadowTexel * 2.2;
  for (int i = 0; i < SHADOW_TAPS; ++i) sum += texture(uShadow, vec3(p.xy + kPoisson[i] * radius, p.z - 0.0004));
  float lit = sum / float(SHADOW_TAPS);
#endif
  // Fade out towards the edge of the shadowed area.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
  return mix(1.0, lit, fade);
#endif
}

void main() {
  vec4 base = uColor * vColor;
#ifdef TEXTURED
  vec4 t = texture(uTex, vUv);
#ifdef ENCODE_OUTPUT
  base *= vec4(t.rgb * t.rgb, t.a);  // the light tier decodes with a plain square
#else
  base *= vec4(pow(t.rgb, vec3(2.2)), t.a);
#endif
#endif
#ifdef GRAY
  float lum = dot(base.rgb, vec3(0.2126, 0.7152, 0.0722));
  base.rgb = mix(base.rgb, vec3(lum), clamp(uGray, 0.0, 1.0));
#endif
#ifdef UNLIT
  vec3 color = base.rgb;
#else
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCamPos - vWorld);
  float ndl = dot(n, uLightDir);
  // Wrapped diffuse: the terminator is soft, shaded sides stay readable.
  float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
  float shadow = ShadowLit();
  float direct = diffuse * mix(1.0, shadow, uShadowStrength) * mix(1.0, smoothstep(-0.05, 0.25, ndl), 0.5);
  vec3 ambient = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
  ambient *= mix(1.0, 0.82 + 0.18 * shadow, uShadowStrength);
  vec3 h = normalize(uLightDir + v);
  // Powers by multiplication: a software rasteriser computes pow() as exp(log()) on every pixel.
  float s2 = max(dot(n, h), 0.0);
  s2 *= s2;
  float s16 = s2 * s2;
  s16 *= s16;
  s16 *= s16;
  float spec = s16 * s16 * s16 * 0.25 * shadow * step(0.0, ndl);  // the 48th power
  float edge = 1.0 - max(dot(n, v), 0.0);
  float rim = edge * edge * edge * 0.18;
  vec3 color = base.rgb * (ambient + uLightColor * direct) + uLightColor * spec + uAmbSky * rim;
  color = mix(color, base.rgb, clamp(uEmission, 0.0, 1.0));
#endif
  if (uFog.z > 0.5) {
    float d = distance(uCamPos, vWorld);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
  }
  outColor = Output(color, base.a);
}
)";

// Writes positions only. It reads location 0, where kLitVertex takes its position too, so one mesh
// layout serves both. If kLitFragment is to compare against these depths, uViewProj here has to be
// the matrix that kLitVertex gets as uLightVP.
inline constexpr const char* kDepthVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

// The empty main is enough, as GL writes the fragment's depth by itself. No colour output is
// declared, so this suits a pass that keeps only depth; in a target with colour writes on, the
// colour would be undefined.
inline constexpr const char* kDepthFragment = R"(
precision highp float;
void main() {}
)";

// Draw it as three vertices. Ids 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), so the corners lie
// at (-1, -1), (3, -1) and (-1, 3) and the screen is the part where vUv runs from 0 to 1. The rest
// is clipped, and with a single triangle there is no diagonal seam across the picture.
inline constexpr const char* kFullscreenVertex = R"(
precision highp float;
out vec2 vUv;
void main() {
  // One triangle covering the screen, no buffers needed.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The sky is drawn after the opaque scene, at the far plane: the depth test leaves it only the
// pixels nothing else covered.
inline constexpr const char* kSkyVertex = R"(
precision highp float;
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 ndc = p * 2.0 - 1.0;
  // The view ray through each corner; the far plane is flat, so it interpolates exactly.
  vec4 a = uInvViewProj * vec4(ndc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(ndc, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// vRay is interpolated without unit length, so it is normalised per pixel before its y is used as
// height. Both gradient branches give uHorizon at y = 0, which keeps the horizon free of a step;
// the ground colour is complete at y = -0.2. At the sun's centre the two terms add 0.25 + 1.5 =
// 1.75 times uSunColor. Ten degrees away the 600th power has dropped to about 0.0001 while the
// 24th still holds 0.69, hence a small disc in a wide glow. uSunDir must have unit length, or
// these powers explode or vanish.
inline constexpr const char* kSkyFragment = R"(
precision highp float;
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
layout(location = 0) out vec4 outColor;
void main() {
  vec3 dir = normalize(vRay);
  float y = dir.y;
  float up = smoothstep(0.0, 0.75, y);
#ifndef ENCODE_OUTPUT
  up = pow(up, 0.8);
#endif
  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, up) : mix(uHorizon, uBottom, smoothstep(0.0, 0.2, -y));
  // The sun's glow and disc: powers 24 and 512 + 64 + 16 + 8 = 600 by squaring.
  float s1 = max(dot(dir, uSunDir), 0.0);
  float s8 = s1 * s1;
  s8 *= s8;
  s8 *= s8;
  float s16 = s8 * s8, s64 = s16 * s16;
  s64 *= s64;
  float s512 = s64 * s64;
  s512 *= s512;
  s512 *= s512;
  c += uSunColor * (s16 * s8 * 0.25 + s512 * s64 * s16 * s8 * 1.5);
  outColor = Output(c, 1.0);
}
)";

// The light tier's sky: the same gradient and glow worked out at the corners of a grid of cells
// over the screen (kSkyGridColumns x kSkyGridRows, two triangles each, no buffers), so that each
// pixel only takes the interpolated colour. NOTE: the sun's disc is too sharp for the grid; the
// per-pixel sky is drawn whenever it may be in view.
inline constexpr int kSkyGridColumns = 6;
// Far more rows than columns, because the gradient depends on the ray's height and so changes
// mostly up the screen. The draw call needs 6 vertices for each cell: 6 x 24 x 6 = 864. A smaller
// count leaves the top rows of the sky empty.
inline constexpr int kSkyGridRows = 24;
// Each vertex finds its cell and corner from gl_VertexID alone. With 6 columns and 24 rows, id 46
// is cell 7, corner 4: column 1, row 1, dx = dy = 1, so ndc = (2/6, 2/24) * 2 - 1 = (-0.33,
// -0.83). SKY_COLUMNS and SKY_ROWS must be defined ahead of the source and agree with the vertex
// count drawn. Depth comes out as exactly 1, so over a buffer cleared to 1 the depth test has to
// accept equal values. ndc * 0.5 equals the q that Output() derives from gl_FragCoord, which keeps
// the vignette in line with the rest of the scene.
inline constexpr const char* kSkyGridVertex = R"(
precision highp float;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uExposure;
uniform float uVignette;
out vec4 vColor;
const int kColumns = SKY_COLUMNS;  // defined from kSkyGridColumns and kSkyGridRows
const int kRows = SKY_ROWS;
void main() {
  int cell = gl_VertexID / 6;
  int corner = gl_VertexID - cell * 6;
  // Corners (0 0) (1 0) (1 1), (0 0) (1 1) (0 1) of the cell.
  int dx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
  int dy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
  vec2 ndc = vec2(float(cell % kColumns + dx) / float(kColumns), float(cell / kColumns + dy) / float(kRows)) * 2.0 - 1.0;
  vec4 a = uInvViewProj * vec4(ndc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(ndc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float y = dir.y;
  float up = smoothstep(0.0, 0.75, y);
#ifndef ENCODE_OUTPUT
  up = pow(up, 0.8);
#endif
  vec3 c = y >= 0.0 ? mix(uHorizon, uTop, up) : mix(uHorizon, uBottom, smoothstep(0.0, 0.2, -y));
  float s1 = max(dot(dir, uSunDir), 0.0);
  float s8 = s1 * s1;
  s8 *= s8;
  s8 *= s8;
  c += uSunColor * (s8 * s8 * s8 * 0.25);  // the glow; its disc is not in view
#ifdef ENCODE_OUTPUT
  // As kOutput encodes, at the corner instead of at each pixel.
  c *= uExposure;
  vec3 over = max(c - 0.8, 0.0);
  c = min(c, 0.8) + 0.2 * over / (over + 0.2);
  vec2 q = ndc * 0.5;
  c *= 1.0 - uVignette * dot(q, q) * 1.2;
  c = clamp(c, 0.0, 1.0);
  c = 1.148 * sqrt(c) - 0.148 * c;
#endif
  vColor = vec4(c, 1.0);
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Does not call Output(): with ENCODE_OUTPUT the corners are already exposed and encoded, and a
// second pass through it would brighten the sky again.
inline constexpr const char* kSkyGridFragment = R"(
precision highp float;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
void main() { outColor = vColor; }
)";

// The order matters: smoothing works on the scene as drawn, then come exposure, shoulder, vignette
// and at last the sRGB curve. Shoulder(1.0) gives 0.8 + 0.2 * (1 - 1/e) = 0.93. In a corner dot(q,
// q) is 0.5, so the picture darkens there by 0.6 * uVignette. Smoothed() leaves a pixel alone when
// its neighbourhood differs by less than an eighth of the brightest value. Otherwise it averages
// along the edge, up to 4 pixels to each side, and falls back to the narrower average when the
// wide one leaves the local brightness range. The taps fall between pixels, so uScene needs linear
// filtering.
inline constexpr const char* kPostFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uExposure;
uniform float uVignette;
layout(location = 0) out vec4 outColor;
vec3 Shoulder(vec3 x) {
  // Linear up to 0.8, then a soft roll-off towards 1: bright colours keep their hue.
  vec3 over = max(x - 0.8, 0.0);
  return min(x, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
}
vec3 ToSrgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
#ifdef FXAA
// Edge smoothing after the fact (after Lottes' FXAA): where the picture's brightness changes
// across a pixel, blend along the edge. A few lookups a pixel, where multisampling would shade
// every pixel several times over.
float Luma(vec3 c) { return sqrt(dot(min(c, vec3(1.0)), vec3(0.299, 0.587, 0.114))); }
vec3 Smoothed(vec3 m) {
  vec2 px = 1.0 / vec2(textureSize(uScene, 0));
  float nw = Luma(texture(uScene, vUv + vec2(-px.x, -px.y)).rgb);
  float ne = Luma(texture(uScene, vUv + vec2(px.x, -px.y)).rgb);
  float sw = Luma(texture(uScene, vUv + vec2(-px.x, px.y)).rgb);
  float se = Luma(texture(uScene, vUv + vec2(px.x, px.y)).rgb);
  float lm = Luma(m);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.0312, hi * 0.125)) return m;
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 0.0078125);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * px;
  vec3 a = 0.5 * (texture(uScene, vUv - dir * 0.1667).rgb + texture(uScene, vUv + dir * 0.1667).rgb);
  vec3 b = 0.5 * a + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb + texture(uScene, vUv + dir * 0.5).rgb);
  float lb = Luma(b);
  return lb < lo || lb > hi ? a : b;
}
#endif
void main() {
  vec4 s = texture(uScene, vUv);
#ifdef FXAA
  s.rgb = Smoothed(s.rgb);
#endif
  vec3 c = Shoulder(s.rgb * uExposure);
  vec2 q = vUv - 0.5;
  c *= 1.0 - uVignette * dot(q, q) * 1.2;
  outColor = vec4(ToSrgb(c), s.a);
}
)";

// Positions arrive in world space, so there is no model matrix and aPos itself serves as vWorld
// for the fog. The attribute slots differ from kLitVertex: texture coordinates are at 1 and colour
// at 2, with no normal. Its outputs also match the inputs of kLabelFragment, so it can drive
// labels as well.
inline constexpr const char* kParticleVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The texture shapes only the opacity and its colour is ignored. An R8 texture reads as alpha 1 in
// GL, so it would draw full squares here. Vertex colours go straight into the fog blend and
// Output(), so they have to be linear. Fog tints the colour but leaves alpha alone. From 20 to 60
// units, a particle at 30 has f = 0.25 and takes 0.0625 * 2.5 = 0.16 of the fog colour; the max()
// avoids a division by zero when start and end are equal.
inline constexpr const char* kParticleFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec3 uCamPos;
uniform vec4 uFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 outColor;
void main() {
  vec4 c = vColor;
#ifdef TEXTURED
  c.a *= texture(uTex, vUv).a;
#endif
  if (uFog.z > 0.5) {
    float f = clamp((distance(uCamPos, vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f * f * (3.0 - 2.0 * f));
  }
  outColor = Output(c.rgb, c.a);
}
)";

inline constexpr const char* kLabelFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec4 uOutline;        // linear colour with alpha
uniform float uOutlineWidth;  // share of the distance-field range
uniform vec3 uCamPos;
uniform vec4 uFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 outColor;
void main() {
  float d = texture(uTex, vUv).r;
  float w = max(fwidth(d) * 0.7, 0.004);
  float face = smoothstep(0.5 - w, 0.5 + w, d);
  vec4 c = vec4(vColor.rgb, vColor.a * face);
  if (uOutlineWidth > 0.0) {
    float edge = 0.5 - uOutlineWidth;
    float outline = smoothstep(edge - w, edge + w, d);
    c = vec4(mix(uOutline.rgb, vColor.rgb, face), mix(uOutline.a * outline, vColor.a, face));
  }
  if (uFog.z > 0.5) {
    float f = clamp((distance(uCamPos, vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f * f * (3.0 - 2.0 * f));
  }
  if (c.a < 0.01) discard;
  outColor = Output(c.rgb, c.a);
}
)";

// Maps pixels to clip space with the origin at the bottom left: on a 1920 x 1080 screen (0, 0)
// goes to (-1, -1) and (960, 540) to the centre. Every vertex has the same depth, so what lies on
// top is decided by the order of drawing. GRAY must be set alike in both stages, as vParams exists
// only with it.
inline constexpr const char* kUiVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aParams;   // grayscale, distance-field flag
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
#ifdef GRAY
out vec2 vParams;
#endif
void main() {
  vUv = aUv;
  vColor = aColor;
#ifdef GRAY
  vParams = aParams;
#endif
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Writes its colour without Output(), since exposure and encoding would alter colours that are
// already sRGB. Greying therefore weighs encoded values, with other weights than the linear ones
// in kLitFragment: pure red at full grey becomes 0.299 here. In the SDF variant only the red
// channel is read, as coverage, and the glyph's colour comes wholly from the vertices.
inline constexpr const char* kUiFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
#ifdef GRAY
in vec2 vParams;
#endif
uniform sampler2D uTex;
layout(location = 0) out vec4 outColor;
void main() {
  // Compiled four times: for glyph pages (distance fields, SDF defined) or pictures, each with
  // or without greying (GRAY). The plain picture, texture times colour, is most of the fill.
#ifdef SDF
  float d = texture(uTex, vUv).r;
  float w = max(fwidth(d) * 0.75, 0.01);
  vec4 c = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, d));
#else
  vec4 c = texture(uTex, vUv) * vColor;
#endif
#ifdef GRAY
  float lum = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = mix(c.rgb, vec3(lum), clamp(vParams.x, 0.0, 1.0));
#endif
  outColor = c;
}
)";

}  // namespace engine::shaders
