#pragma once
// The light tier's lit shader: the sun, the sky's ambient, the highlight and the rim are worked
// out at each vertex, and each pixel only adds the shadow and the fog to what was interpolated.
// On a software rasteriser the per-pixel lighting (three normalisations, the highlight's powers)
// was most of the frame, for a difference the light tier's coarse meshes hardly show.
// Same defines as kLitVertex / kLitFragment (SHADOW_TAPS 0 or 1, TEXTURED, GRAY, ENCODE_OUTPUT);
// the unlit variant keeps the per-pixel shader, which is already cheap.
// NOTE: the fog here goes by the distance along the view (its planes face the camera) rather
// than from the eye: that share is linear in the view depth, so the vertices work it out and it
// interpolates exactly, where the distance from the eye needed three values passed on and a
// square root at every pixel. The two differ only towards the picture's corners.

namespace engine::shaders {

inline constexpr const char* kVertexLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform mat4 uLightVP;
uniform vec4 uColor;
uniform float uGray;
uniform float uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform vec4 uFog;  // start, end, on, unused
uniform float uShadowStrength;
// The lit colour is split as  base * (k0 + k1 * shadow) + c0 + c1 * shadow, each part linear in
// what a pixel still has to find out. Untextured, the base is known here and the parts fold into
// two colours.
#ifdef TEXTURED
out vec4 vBase;
out vec4 vK0;   // rgb: light on the base whatever the shadow; a: the rim's share of the sky
out vec4 vK1;   // rgb: light on the base that the shadow takes; a: the highlight's strength
out vec2 vUv;
#else
out vec4 vLit;  // rgb: the colour whatever the shadow; a: alpha
out vec3 vShadowed;  // what the shadow takes away
#endif
#if SHADOW_TAPS > 0
out vec4 vLight;  // xyz: the point in the shadow map (an orthographic sun: no divide); w: fade
#endif
out float vFog;  // the fog's share before its curve (below 0: none)
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vec3 n = normalize(uNormalMat * aNormal);
  vec4 base = uColor * aColor;
#if !defined(TEXTURED) && defined(GRAY)
  float lum = dot(base.rgb, vec3(0.2126, 0.7152, 0.0722));
  base.rgb = mix(base.rgb, vec3(lum), clamp(uGray, 0.0, 1.0));
#endif
  vec3 v = normalize(uCamPos - world.xyz);
  float ndl = dot(n, uLightDir);
  float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
  vec3 direct = uLightColor * (diffuse * mix(1.0, smoothstep(-0.05, 0.25, ndl), 0.5));
  vec3 ambient = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
  vec3 h = normalize(uLightDir + v);
  float s2 = max(dot(n, h), 0.0);
  s2 *= s2;
  float s16 = s2 * s2;
  s16 *= s16;
  s16 *= s16;
  float spec = s16 * s16 * s16 * 0.25 * step(0.0, ndl);
  float edge = 1.0 - max(dot(n, v), 0.0);
  float rim = edge * edge * edge * 0.18;
  float k = uShadowStrength;
  float e = clamp(uEmission, 0.0, 1.0);
#if SHADOW_TAPS > 0
  vec3 k0 = (ambient * (1.0 - 0.18 * k) + direct * (1.0 - k)) * (1.0 - e) + e;
  vec3 k1 = (ambient * (0.18 * k) + direct * k) * (1.0 - e);
#else
  vec3 k0 = (ambient + direct) * (1.0 - e) + e;
  vec3 k1 = vec3(0.0);
#endif
#ifdef TEXTURED
  vBase = base;
  vK0 = vec4(k0, rim * (1.0 - e));
  vK1 = vec4(k1, spec * (1.0 - e));
  vUv = aUv;
#else
  vLit = vec4(base.rgb * k0 + uAmbSky * (rim * (1.0 - e)), base.a);
  vShadowed = base.rgb * k1 + uLightColor * (spec * (1.0 - e));
#endif
#if SHADOW_TAPS > 0
  vec4 l = uLightVP * vec4(world.xyz + n * 0.06, 1.0);
  vec3 p = l.xyz * 0.5 + 0.5;
  // Fades out towards the edge of the shadowed area, and is gone past it.
  vec2 side = min(p.xy, 1.0 - p.xy);
  float fade = p.z >= 1.0 ? 0.0 : clamp(min(side.x, side.y) * 12.0, 0.0, 1.0);
  vLight = vec4(p.xy, p.z - 0.0004, fade);
#endif
  float depth = dot(world.xyz - uCamPos, uCamForward);
  vFog = uFog.z > 0.5 ? (depth - uFog.x) / max(uFog.y - uFog.x, 0.001) : -1.0;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kVertexLitFragment = R"(
precision highp float;
#ifdef TEXTURED
in vec4 vBase;
in vec4 vK0;
in vec4 vK1;
in vec2 vUv;
uniform sampler2D uTex;
#ifdef GRAY
uniform float uGray;
#endif
uniform vec3 uAmbSky;
uniform vec3 uLightColor;
#else
in vec4 vLit;
in vec3 vShadowed;
#endif
#if SHADOW_TAPS > 0
in vec4 vLight;
uniform highp sampler2DShadow uShadow;
#endif
in float vFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 outColor;
void main() {
#if SHADOW_TAPS > 0
  // The sampler's own 2 x 2 comparison filter: one lookup.
  float shadow = mix(1.0, texture(uShadow, vLight.xyz), vLight.w);
#else
  float shadow = 1.0;
#endif
#ifdef TEXTURED
  vec4 t = texture(uTex, vUv);
#ifdef ENCODE_OUTPUT
  vec4 base = vBase * vec4(t.rgb * t.rgb, t.a);  // decoded with a plain square, as kLitFragment
#else
  vec4 base = vBase * vec4(pow(t.rgb, vec3(2.2)), t.a);
#endif
#ifdef GRAY
  float lum = dot(base.rgb, vec3(0.2126, 0.7152, 0.0722));
  base.rgb = mix(base.rgb, vec3(lum), clamp(uGray, 0.0, 1.0));
#endif
  vec3 color = base.rgb * (vK0.rgb + vK1.rgb * shadow) + uAmbSky * vK0.a + uLightColor * (vK1.a * shadow);
  float alpha = base.a;
#else
  vec3 color = vLit.rgb + vShadowed * shadow;
  float alpha = vLit.a;
#endif
  float f = clamp(vFog, 0.0, 1.0);
  color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
  outColor = Output(color, alpha);
}
)";

}  // namespace engine::shaders
