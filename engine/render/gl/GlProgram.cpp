/*
 * Builds a shader program and resolves its uniforms into loc_, indexed by U, so that setting one
 * needs no lookup by name. The Set functions write to whichever program GL has in use, so Use must
 * come before them.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/render/Gl.h"

namespace engine {
namespace {

// In the order of U.
constexpr const char* kNames[] = {
    "uModel",         "uViewProj",    "uNormalMat",    "uLightVP",        "uColor",       "uGray",      "uEmission",
    "uTex",           "uLightDir",    "uLightColor",   "uAmbSky",         "uAmbEquator",  "uAmbGround", "uCamPos",
    "uFog",           "uFogColor",    "uShadow",       "uShadowStrength", "uShadowTexel", "uExposure",  "uVignette",
    "uInvTargetSize", "uInvViewProj", "uTop",          "uHorizon",        "uBottom",      "uSunDir",    "uSunColor",
    "uScene",         "uOutline",     "uOutlineWidth", "uScreen",         "uCamForward"};
// This checks the count, not the order: two swapped names would still compile and send values to
// the wrong uniforms.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<std::size_t>(U::Count));

}  // namespace

bool GlProgram::Build(const char* name, const char* vs, const char* fs, const std::string& defines,
                      const char* prelude) {
  // A fresh program holds no view's uniforms yet, so the old stamp must not survive a rebuild.
  viewStamp = 0;
  if (!program_.Build(name, vs, fs, defines, prelude)) return false;
  for (std::size_t i = 0; i < loc_.size(); ++i) loc_[i] = program_.Loc(kNames[i]);
  return true;
}

// A uniform the variant compiled out has location -1, which GL ignores.
void GlProgram::Set(U u, const Matrix4x4& m) const { glUniformMatrix4fv(Loc(u), 1, GL_FALSE, m.m); }
void GlProgram::Set(U u, float v) const { glUniform1f(Loc(u), v); }
// The argument's type picks the GL call: samplers need this int form, while a float uniform needs
// 1.0f, not 1.
void GlProgram::Set(U u, int v) const { glUniform1i(Loc(u), v); }
void GlProgram::Set(U u, Vector3 v) const { glUniform3f(Loc(u), v.x, v.y, v.z); }
void GlProgram::Set(U u, float x, float y) const { glUniform2f(Loc(u), x, y); }
void GlProgram::Set3(U u, Color c) const { glUniform3f(Loc(u), c.r, c.g, c.b); }
void GlProgram::Set4(U u, Color c) const { glUniform4f(Loc(u), c.r, c.g, c.b, c.a); }
void GlProgram::Set4(U u, float x, float y, float z, float w) const { glUniform4f(Loc(u), x, y, z, w); }
void GlProgram::SetMat3(U u, const float m[9]) const { glUniformMatrix3fv(Loc(u), 1, GL_FALSE, m); }

}  // namespace engine
