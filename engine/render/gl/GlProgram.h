#pragma once
// A compiled program with every uniform the built-in shaders use looked up once, at build time.
#include <array>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

enum class U {
  Model,
  ViewProj,
  NormalMat,
  LightVP,
  Color,
  Gray,
  Emission,
  Tex,
  LightDir,
  LightColor,
  AmbSky,
  AmbEquator,
  AmbGround,
  CamPos,
  Fog,
  FogColor,
  Shadow,
  ShadowStrength,
  ShadowTexel,
  Exposure,
  Vignette,
  InvTargetSize,
  InvViewProj,
  Top,
  Horizon,
  Bottom,
  SunDir,
  SunColor,
  Scene,
  Outline,
  OutlineWidth,
  Screen,
  CamForward,
  Count
};

class GlProgram {
 public:
  bool Build(const char* name, const char* vs, const char* fs, const std::string& defines, const char* prelude);
  bool valid() const { return program_.valid(); }
  void Use() const { program_.Use(); }
  void Forget() { program_.Forget(); }
  int Loc(U u) const { return loc_[static_cast<std::size_t>(u)]; }

  void Set(U u, const Matrix4x4& m) const;
  void Set(U u, float v) const;
  void Set(U u, int v) const;
  void Set(U u, Vector3 v) const;
  void Set(U u, float x, float y) const;
  void Set3(U u, Color c) const;
  void Set4(U u, Color c) const;
  void Set4(U u, float x, float y, float z, float w) const;
  void SetMat3(U u, const float m[9]) const;

  /// The view whose uniforms this program holds (see ScenePass), so they are set once a view.
  unsigned viewStamp = 0;

 private:
  ShaderProgram program_;
  std::array<int, static_cast<std::size_t>(U::Count)> loc_{};
};

}  // namespace engine
