#pragma once
// The GL side of RenderSystem: executes a frame's DrawList, pass by pass (shadow, each camera's
// scene, post, interface). Only made and used while a GL context is current.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/gl/GlResources.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/ScenePass.h"
#include "engine/render/gl/ShadowPass.h"

namespace engine {

class RenderTexture;

class RenderBackend {
 public:
  RenderBackend() = default;
  ~RenderBackend();
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  void DrawFrame(const DrawList& list, const QualitySettings& quality, int screenWidth, int screenHeight);
  /// Reads the screen as drawn by the last DrawFrame and writes it as a PNG.
  bool Screenshot(const std::string& path, std::string* error);
  int drawCalls() const { return drawCalls_; }
  int triangles() const { return triangles_; }

 private:
  bool EnsureInit(const QualitySettings& quality);
  void Post(const RenderTarget& t, unsigned fbo, int w, int h, float vignette, bool antialias);

  std::uint64_t generation_ = 0;
  bool ready_ = false;
  int maxSamples_ = 0;
  GlResources gl_;
  ShadowPass shadow_;
  ScenePass scene_;
  RenderTarget screen_;
  std::map<const RenderTexture*, RenderTarget> textureTargets_;
  int drawCalls_ = 0, triangles_ = 0;
  int screenW_ = 0, screenH_ = 0;
  std::vector<PixelRect> hidden_;  // this frame's, kept for its memory
};

}  // namespace engine
