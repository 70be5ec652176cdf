#pragma once
// The GL side of RenderSystem: render targets, shaders and the passes of a frame. Only made and
// used while a GL context is current.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class RenderSystem;
class MeshRenderer;
class Camera;
class Texture;
class RenderTexture;
class Light;

class RenderBackend {
 public:
  RenderBackend();
  ~RenderBackend();
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  void DrawFrame(RenderSystem& rs, float alpha);
  /// Reads the screen as drawn by the last DrawFrame and writes it as a PNG.
  bool Screenshot(const std::string& path, std::string* error);
  int drawCalls() const { return drawCalls_; }
  int triangles() const { return triangles_; }

 private:
  struct Target {
    int width = 0, height = 0, samples = 0;
    unsigned msFbo = 0, msColor = 0, msDepth = 0, resolveFbo = 0, resolveTex = 0;
  };
  struct View;  // one camera's matrices and frame values

  bool EnsureInit();
  void EnsureTarget(Target& t, int w, int h);
  void ReleaseTarget(Target& t);
  void ShadowPass(RenderSystem& rs, const Camera& cam, float alpha);
  void RenderCamera(RenderSystem& rs, Camera& cam, float alpha, Target& target, bool firstOnTarget);
  void Post(Target& t, RenderTexture* target, int w, int h);
  void DrawOpaque(RenderSystem& rs, const View& v, float alpha);
  void DrawTransparent(RenderSystem& rs, const View& v, float alpha);
  void DrawUi(RenderSystem& rs);
  void SetCameraAndFog(ShaderProgram& p, const View& v);
  void DrawDynamic(const std::vector<float>& vertices, int quadCount);
  void DrawLitMesh(MeshRenderer& r, float alpha, bool unlit, bool receiveShadows);
  void Count(int indices) {
    ++drawCalls_;
    triangles_ += indices / 3;
  }

  std::uint64_t generation_ = 0;
  bool ready_ = false;
  int maxSamples_ = 0;
  ShaderProgram lit_, depth_, sky_, post_, particle_, label_, ui_;
  unsigned emptyVao_ = 0;
  unsigned dynVao_ = 0, dynVbo_ = 0, quadIbo_ = 0;
  unsigned uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  unsigned shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 2048;
  bool shadowsOn_ = false;
  float shadowTexel_ = 0.0f;
  Matrix4x4 lightVP_;
  std::shared_ptr<Texture> softDot_;
  Target screen_;
  std::map<const RenderTexture*, Target> textureTargets_;
  int drawCalls_ = 0, triangles_ = 0;
  int screenW_ = 0, screenH_ = 0;
};

}  // namespace engine
