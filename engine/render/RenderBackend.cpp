#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/HiddenPixels.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/InterfacePass.h"

namespace engine {
namespace {

constexpr float kScreenVignette = 0.22f;

}  // namespace

RenderBackend::~RenderBackend() {
  // Names made under a context that is gone must not be deleted under the next one.
  if (generation_ != GraphicsDevice::Generation()) {
    gl_.Forget();
    shadow_.Forget();
    screen_.Forget();
    for (auto& [rt, t] : textureTargets_) t.Forget();
  }
}

bool RenderBackend::EnsureInit(const QualitySettings& quality) {
  if (generation_ != GraphicsDevice::Generation()) {
    // A new context: everything made under the old one is gone with it.
    gl_.Forget();
    shadow_.Forget();
    screen_.Forget();
    textureTargets_.clear();
    ready_ = false;
    generation_ = GraphicsDevice::Generation();
  }
  if (!ready_) {
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    ready_ = true;
  }
  return gl_.Init(quality);
}

void RenderBackend::DrawFrame(const DrawList& list, const QualitySettings& q, int screenW, int screenH) {
  drawCalls_ = triangles_ = 0;
  if (!EnsureInit(q)) return;
  Texture::SetBlendMipLevels(q.blendMipLevels);
  screenW_ = std::max(1, screenW);
  screenH_ = std::max(1, screenH);
  glFrontFace(GL_CW);  // the meshes' front faces wind clockwise, as seen by the camera
  glCullFace(GL_BACK);
  gl_.UploadQuads(list.quadVertices);

  triangles_ += shadow_.Execute(list, gl_, q.shadowMapSize);
  if (list.shadow.on) drawCalls_ += static_cast<int>(list.shadow.casters.size());

  const int samples = std::min({q.msaaSamples, GraphicsDevice::msaaSamples(), maxSamples_});
  const int sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenW_) * q.renderScale)));
  const int sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenH_) * q.renderScale)));
  // Encoded as drawn, one sample, full size: straight into the window, no copy at all.
  const bool direct = !q.floatTarget && samples < 2 && sceneW == screenW_ && sceneH == screenH_;

  ScenePass::Frame frame;
  frame.shadowTexture = shadow_.texture();
  frame.shadowsOn = list.shadow.on;
  frame.shadowTexel = list.shadow.on ? 1.0f / static_cast<float>(shadow_.size()) : 0.0f;
  frame.skyGrid = q.vertexLighting;
  frame.flushEvery = q.flushEvery;

  bool screenDrawn = false;
  std::vector<const RenderTexture*> drawnTextures;
  for (std::size_t i = 0; i < list.viewCount; ++i) {
    const ViewDraws& v = list.views[i];
    if (v.target) {
      RenderTexture* rt = v.target.get();
      frame.targetWidth = rt->width();
      frame.targetHeight = rt->height();
      frame.vignette = 0.0f;
      frame.hidden = nullptr;
      // NOTE: encoded as drawn, one sample: straight into the texture, as the screen is drawn
      // straight into the window. A buffer of its own would be copied into the texture, and on
      // a software driver that copy waits for everything drawn before it.
      if (!q.floatTarget && samples < 2) {
        if (!rt->BindForDrawingWithDepth()) continue;
        triangles_ += scene_.Execute(list, v, gl_, frame, drawCalls_);
        rt->SetHasContent();
        continue;
      }
      drawnTextures.push_back(rt);
      RenderTarget& t = textureTargets_[rt];
      t.Ensure(rt->width(), rt->height(), samples, q.floatTarget);
      t.BindForDrawing();
      triangles_ += scene_.Execute(list, v, gl_, frame, drawCalls_);
      t.Resolve();
      if (q.floatTarget)
        Post(t, rt->TargetFramebuffer(), rt->width(), rt->height(), 0.0f, q.postAntialias);
      else
        t.BlitTo(rt->TargetFramebuffer(), rt->width(), rt->height());
      rt->SetHasContent();
      continue;
    }
    if (direct) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, screenW_, screenH_);
    } else {
      screen_.Ensure(sceneW, sceneH, samples, q.floatTarget);
      screen_.BindForDrawing();
    }
    frame.targetWidth = direct ? screenW_ : sceneW;
    frame.targetHeight = direct ? screenH_ : sceneH;
    frame.vignette = kScreenVignette;
    // The edge smoothing of the post pass reads up to 4 pixels away.
    if (list.interface)
      HiddenPixels(list.interface->opaque, screenW_, screenH_, frame.targetWidth, frame.targetHeight,
                   q.floatTarget && q.postAntialias ? 5 : 0, hidden_);
    else
      hidden_.clear();
    frame.hidden = &hidden_;
    triangles_ += scene_.Execute(list, v, gl_, frame, drawCalls_);
    screenDrawn = true;
  }
  // NOTE: a texture no camera drew into this frame gives its buffers back. The game makes a
  // fresh texture each time a preview opens; kept by address, the buffers of every texture ever
  // drawn into stayed for the world's life (and a new texture could land on a dead one's address).
  std::erase_if(textureTargets_, [&](const auto& e) {
    return std::find(drawnTextures.begin(), drawnTextures.end(), e.first) == drawnTextures.end();
  });
  if (screenDrawn && !direct) {
    screen_.Resolve();
    if (q.floatTarget)
      Post(screen_, 0, screenW_, screenH_, kScreenVignette, q.postAntialias);
    else
      screen_.BlitTo(0, screenW_, screenH_);
  } else if (!screenDrawn) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenW_, screenH_);
    Color c = RenderSettings::skyHorizonColor;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The scene is drawn while the interface is prepared.
  if (q.flushEvery > 0) glFlush();
  if (list.interface)
    triangles_ += InterfacePass::Execute(*list.interface, gl_, screenW_, screenH_, q.interfaceMipmaps, drawCalls_);
  glBindVertexArray(0);
}

void RenderBackend::Post(const RenderTarget& t, unsigned fbo, int w, int h, float vignette, bool antialias) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  GlProgram& p = gl_.Post(antialias);
  p.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.texture());
  p.Set(U::Scene, 0);
  p.Set(U::Exposure, RenderSettings::exposure);
  p.Set(U::Vignette, vignette);
  glBindVertexArray(gl_.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  ++triangles_;
}

bool RenderBackend::Screenshot(const std::string& path, std::string* error) {
  PngImage img;
  img.width = screenW_;
  img.height = screenH_;
  img.rgba.resize(static_cast<std::size_t>(screenW_) * static_cast<std::size_t>(screenH_) * 4);
  std::vector<std::uint8_t> raw(img.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, screenW_, screenH_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL rows start at the bottom; PNG rows at the top. The screen is opaque.
  const std::size_t row = static_cast<std::size_t>(screenW_) * 4;
  for (int y = 0; y < screenH_; ++y)
    std::copy(raw.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(screenH_ - 1 - y) * row),
              raw.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(screenH_ - y) * row),
              img.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return WritePng(path, img, error);
}

}  // namespace engine
