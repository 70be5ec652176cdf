#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <cstddef>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Time.h"
#include "engine/math/Frustum.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr int kMaxQuads = 16384;

void Uniform(ShaderProgram& p, const char* n, const Matrix4x4& m) { glUniformMatrix4fv(p.Loc(n), 1, GL_FALSE, m.m); }
void Uniform(ShaderProgram& p, const char* n, float v) { glUniform1f(p.Loc(n), v); }
void Uniform(ShaderProgram& p, const char* n, Vector3 v) { glUniform3f(p.Loc(n), v.x, v.y, v.z); }
void Uniform3(ShaderProgram& p, const char* n, Color c) { glUniform3f(p.Loc(n), c.r, c.g, c.b); }
void Uniform4(ShaderProgram& p, const char* n, Color c) { glUniform4f(p.Loc(n), c.r, c.g, c.b, c.a); }

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

void NormalMatrix(const Matrix4x4& model, float out[9]) {
  Matrix4x4 n = model.Inverse().Transposed();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = n.At(r, c);
}

}  // namespace

struct RenderBackend::View {
  Matrix4x4 view, proj, viewProj;
  Vector3 position, right, up, forward;
  Frustum frustum;
  unsigned cullingMask;
  bool orthographic;
};

RenderBackend::RenderBackend() = default;

RenderBackend::~RenderBackend() {
  if (!GraphicsDevice::IsAvailable() || generation_ != GraphicsDevice::Generation()) return;
  ReleaseTarget(screen_);
  for (auto& [rt, t] : textureTargets_) ReleaseTarget(t);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &dynVao_);
  glDeleteVertexArrays(1, &uiVao_);
  unsigned buffers[] = {dynVbo_, quadIbo_, uiVbo_, uiIbo_};
  glDeleteBuffers(4, buffers);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTex_);
}

bool RenderBackend::EnsureInit() {
  if (ready_ && generation_ == GraphicsDevice::Generation()) return true;
  if (generation_ != GraphicsDevice::Generation()) {
    // A new context: everything made under the old one is gone with it.
    screen_ = {};
    textureTargets_.clear();
    for (ShaderProgram* p : {&lit_, &depth_, &sky_, &post_, &particle_, &label_, &ui_}) p->Forget();
  }
  generation_ = GraphicsDevice::Generation();
  bool ok = lit_.Build("lit", shaders::kLitVertex, shaders::kLitFragment) &&
            depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment) &&
            sky_.Build("sky", shaders::kFullscreenVertex, shaders::kSkyFragment) &&
            post_.Build("post", shaders::kFullscreenVertex, shaders::kPostFragment) &&
            particle_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment) &&
            label_.Build("label", shaders::kParticleVertex, shaders::kLabelFragment) &&
            ui_.Build("ui", shaders::kUiVertex, shaders::kUiFragment);
  if (!ok) return false;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  glGenVertexArrays(1, &emptyVao_);

  // Dynamic quads (particles, labels): position 3, uv 2, colour 4.
  glGenVertexArrays(1, &dynVao_);
  glGenBuffers(1, &dynVbo_);
  glGenBuffers(1, &quadIbo_);
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  const GLsizei stride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  std::vector<std::uint32_t> quadIdx;
  quadIdx.reserve(kMaxQuads * 6);
  for (std::uint32_t q = 0; q < kMaxQuads; ++q)
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) quadIdx.push_back(q * 4 + k);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIdx.size() * 4), quadIdx.data(), GL_STATIC_DRAW);

  // Interface: position 2, uv 2, colour 4, grey + distance-field flag 2.
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  const GLsizei uiStride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UiVertex, grayscale)));
  glBindVertexArray(0);

  // Shadow map: depth with hardware comparison, sampled through sampler2DShadow.
  glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowTexel_ = 1.0f / static_cast<float>(shadowSize_);

  softDot_ = Texture::Generate(64, 64, [](int x, int y) {
    float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
    float r = std::sqrt(dx * dx + dy * dy);
    float a = Mathf::Clamp01(1.0f - r);
    return Color(1, 1, 1, a * a * (3.0f - 2.0f * a));
  });
  softDot_->wrap = Texture::Wrap::Clamp;
  ready_ = true;
  return true;
}

void RenderBackend::ReleaseTarget(Target& t) {
  if (t.msFbo) glDeleteFramebuffers(1, &t.msFbo);
  if (t.resolveFbo) glDeleteFramebuffers(1, &t.resolveFbo);
  if (t.msColor) glDeleteRenderbuffers(1, &t.msColor);
  if (t.msDepth) glDeleteRenderbuffers(1, &t.msDepth);
  if (t.resolveTex) glDeleteTextures(1, &t.resolveTex);
  t = {};
}

void RenderBackend::EnsureTarget(Target& t, int w, int h) {
  int samples = std::min(GraphicsDevice::msaaSamples(), maxSamples_);
  if (samples < 2) samples = 0;
  if (t.msFbo && t.width == w && t.height == h && t.samples == samples) return;
  ReleaseTarget(t);
  t.width = w;
  t.height = h;
  t.samples = samples;
  // The scene in linear light, floating point so bright light and fog blend without banding.
  glGenRenderbuffers(1, &t.msColor);
  glBindRenderbuffer(GL_RENDERBUFFER, t.msColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA16F, w, h);
  glGenRenderbuffers(1, &t.msDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.msDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &t.msFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.msFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.msColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.msDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("scene framebuffer incomplete (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  glGenTextures(1, &t.resolveTex);
  glBindTexture(GL_TEXTURE_2D, t.resolveTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, w, h, 0, GL_RGBA, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.resolveFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.resolveTex, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderBackend::DrawFrame(RenderSystem& rs, float alpha) {
  drawCalls_ = triangles_ = 0;
  if (!EnsureInit()) return;
  screenW_ = std::max(1, Screen::width());
  screenH_ = std::max(1, Screen::height());
  glFrontFace(GL_CW);  // the meshes' front faces wind clockwise, as seen by the camera
  glCullFace(GL_BACK);

  std::vector<Camera*> cams;
  for (Camera* c : rs.cameras())
    if (c->isActiveAndEnabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
    if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
    return a->depth < b->depth;
  });

  // The sun's shadow map follows the first camera that draws to the screen.
  shadowsOn_ = false;
  for (Camera* c : cams)
    if (!c->targetTexture) {
      ShadowPass(rs, *c, alpha);
      break;
    }

  bool screenDrawn = false;
  std::vector<const RenderTexture*> drawnTextures;
  for (Camera* c : cams) {
    if (c->targetTexture) {
      RenderTexture* rt = c->targetTexture.get();
      drawnTextures.push_back(rt);
      Target& t = textureTargets_[rt];
      EnsureTarget(t, rt->width(), rt->height());
      RenderCamera(rs, *c, alpha, t, true);
      Post(t, rt, rt->width(), rt->height());
      rt->SetHasContent();
      continue;
    }
    EnsureTarget(screen_, screenW_, screenH_);
    RenderCamera(rs, *c, alpha, screen_, !screenDrawn);
    screenDrawn = true;
  }
  // NOTE: a texture no camera drew into this frame gives its multisampled buffers back. The
  // game makes a fresh texture each time a preview opens; kept by address, the buffers of every
  // texture ever drawn into stayed for the world's life (and a new texture could land on a dead
  // one's address).
  for (auto it = textureTargets_.begin(); it != textureTargets_.end();) {
    if (std::find(drawnTextures.begin(), drawnTextures.end(), it->first) != drawnTextures.end()) {
      ++it;
      continue;
    }
    ReleaseTarget(it->second);
    it = textureTargets_.erase(it);
  }
  if (screenDrawn) {
    Post(screen_, nullptr, screenW_, screenH_);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenW_, screenH_);
    Color c = RenderSettings::skyHorizonColor;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  DrawUi(rs);
  glBindVertexArray(0);
}

void RenderBackend::ShadowPass(RenderSystem& rs, const Camera& cam, float alpha) {
  Light* light = rs.mainLight();
  if (!light || light->shadows == Light::Shadows::None) return;
  Vector3 dir = light->transform().forward().Normalized();
  Matrix4x4 camM = cam.transform().RenderMatrix(alpha);
  Vector3 camPos = camM.GetPosition();
  Vector3 camFwd = camM.MultiplyVector(Vector3::forward()).Normalized();
  float dist = light->shadowDistance;
  Vector3 center = camPos + camFwd * (dist * 0.45f);
  float half = dist * 0.6f;
  Quaternion rot = Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
  // Snap the centre to whole shadow-map texels so the edges do not crawl as the camera moves.
  Matrix4x4 lightView0 = Matrix4x4::View(Vector3::zero(), rot);
  Vector3 lc = lightView0.MultiplyPoint3x4(center);
  float texel = half * 2.0f / static_cast<float>(shadowSize_);
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  Vector3 snapped = lightView0.Inverse().MultiplyPoint3x4(lc);
  Matrix4x4 lightView = Matrix4x4::View(snapped - dir * 150.0f, rot);
  Matrix4x4 lightProj = Matrix4x4::Orthographic(-half, half, -half, half, 1.0f, 300.0f);
  lightVP_ = lightProj * lightView;
  const Frustum lightFrustum = Frustum::FromViewProjection(lightVP_);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  depth_.Use();
  Uniform(depth_, "uViewProj", lightVP_);
  for (Renderer* r : rs.renderers()) {
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (!mr || !mr->castShadows || !mr->mesh() || !mr->isActiveAndEnabled()) continue;
    auto mat = mr->sharedMaterial();
    if (mat && (mat->IsTransparent() || mat->shader == ShaderKind::Unlit)) continue;
    const Bounds b = mr->bounds();
    if (!lightFrustum.Intersects(b.min, b.max)) continue;
    if (!mr->mesh()->Bind()) continue;
    Uniform(depth_, "uModel", mr->transform().RenderMatrix(alpha));
    auto n = static_cast<GLsizei>(mr->mesh()->triangles.size());
    glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT, nullptr);
    Count(n);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowsOn_ = true;
}

// The camera and fog uniforms every world-space program shares (lit meshes, particles, labels).
void RenderBackend::SetCameraAndFog(ShaderProgram& p, const View& v) {
  Uniform(p, "uViewProj", v.viewProj);
  Uniform(p, "uCamPos", v.position);
  Color fog = ToLinear(RenderSettings::fogColor);
  glUniform4f(p.Loc("uFog"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
              RenderSettings::fog ? 1.0f : 0.0f, 0.0f);
  Uniform3(p, "uFogColor", fog);
}

void RenderBackend::RenderCamera(RenderSystem& rs, Camera& cam, float alpha, Target& target, bool firstOnTarget) {
  View v;
  v.view = cam.worldToCameraMatrix(alpha);
  v.proj = cam.projectionMatrix();
  v.viewProj = v.proj * v.view;
  Matrix4x4 camM = v.view.Inverse();
  v.position = camM.GetPosition();
  v.right = camM.MultiplyVector(Vector3::right()).Normalized();
  v.up = camM.MultiplyVector(Vector3::up()).Normalized();
  v.forward = camM.MultiplyVector(Vector3::forward()).Normalized();
  v.frustum = Frustum::FromViewProjection(v.viewProj);
  v.cullingMask = cam.cullingMask;
  v.orthographic = cam.orthographic;

  glBindFramebuffer(GL_FRAMEBUFFER, target.msFbo);
  glViewport(0, 0, target.width, target.height);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  Camera::ClearFlags clear = cam.clearFlags;
  if (clear == Camera::ClearFlags::DepthOnly && firstOnTarget) clear = Camera::ClearFlags::SolidColor;
  if (clear == Camera::ClearFlags::SolidColor) {
    Color c = ToLinear(cam.backgroundColor);
    glClearColor(c.r, c.g, c.b, cam.backgroundColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (clear == Camera::ClearFlags::Skybox) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    Uniform(sky_, "uInvViewProj", v.viewProj.Inverse());
    Uniform3(sky_, "uTop", ToLinear(RenderSettings::skyTopColor));
    Uniform3(sky_, "uHorizon", ToLinear(RenderSettings::skyHorizonColor));
    Uniform3(sky_, "uBottom", ToLinear(RenderSettings::skyBottomColor));
    Light* light = rs.mainLight();
    Vector3 sun = light ? -light->transform().forward() : Vector3::up();
    Uniform(sky_, "uSunDir", sun.Normalized());
    Uniform3(sky_, "uSunColor", light ? ToLinear(light->color) : Color::black());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Count(3);
    glDepthMask(GL_TRUE);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  DrawOpaque(rs, v, alpha);
  DrawTransparent(rs, v, alpha);
}

void RenderBackend::DrawOpaque(RenderSystem& rs, const View& v, float alpha) {
  struct Item {
    MeshRenderer* r;
    const Material* m;
  };
  std::vector<Item> items;
  for (Renderer* r : rs.renderers()) {
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (!mr || !mr->mesh() || !mr->isActiveAndEnabled()) continue;
    if (!(v.cullingMask & (1u << (mr->gameObject().layer() & 31)))) continue;
    auto mat = mr->sharedMaterial();
    if (mat && mat->IsTransparent()) continue;
    const Bounds b = mr->bounds();
    if (v.frustum.Intersects(b.min, b.max)) items.push_back({mr, mat.get()});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.m < b.m; });
  Light* light = rs.mainLight();
  lit_.Use();
  SetCameraAndFog(lit_, v);
  Vector3 toLight = light ? -light->transform().forward().Normalized() : Vector3::up();
  Uniform(lit_, "uLightDir", toLight);
  Uniform3(lit_, "uLightColor", light ? Scaled(ToLinear(light->color), light->intensity) : Color::black());
  float amb = RenderSettings::ambientIntensity;
  Uniform3(lit_, "uAmbSky", Scaled(ToLinear(RenderSettings::ambientSkyColor), amb));
  Uniform3(lit_, "uAmbEquator", Scaled(ToLinear(RenderSettings::ambientEquatorColor), amb));
  Uniform3(lit_, "uAmbGround", Scaled(ToLinear(RenderSettings::ambientGroundColor), amb));
  Uniform(lit_, "uLightVP", lightVP_);
  Uniform(lit_, "uShadowOn", shadowsOn_ ? 1.0f : 0.0f);
  Uniform(lit_, "uShadowStrength", light ? light->shadowStrength : 0.0f);
  Uniform(lit_, "uShadowTexel", shadowTexel_);
  glUniform1i(lit_.Loc("uTex"), 0);
  glUniform1i(lit_.Loc("uShadow"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glEnable(GL_CULL_FACE);
  for (const Item& it : items) {
    MeshRenderer& r = *it.r;
    if (!r.mesh()->Bind()) continue;
    DrawLitMesh(r, alpha, it.m && it.m->shader == ShaderKind::Unlit, r.receiveShadows);
  }
}

void RenderBackend::DrawLitMesh(MeshRenderer& r, float alpha, bool unlit, bool receiveShadows) {
  // The lit program is in use and the mesh bound; this sets what differs per renderer and draws.
  Matrix4x4 model = r.transform().RenderMatrix(alpha);
  Uniform(lit_, "uModel", model);
  float nm[9];
  NormalMatrix(model, nm);
  glUniformMatrix3fv(lit_.Loc("uNormalMat"), 1, GL_FALSE, nm);
  Uniform4(lit_, "uColor", ToLinear(r.ResolvedColor("_Color")));
  Uniform(lit_, "uGray", r.ResolvedFloat("_GrayscaleAmount"));
  Uniform(lit_, "uEmission", r.ResolvedFloat("_Emission"));
  Uniform(lit_, "uUnlit", unlit ? 1.0f : 0.0f);
  Uniform(lit_, "uReceiveShadows", receiveShadows ? 1.0f : 0.0f);
  auto tex = r.ResolvedTexture("_MainTex");
  Uniform(lit_, "uHasTex", tex && tex->Bind(0) ? 1.0f : 0.0f);
  auto n = static_cast<GLsizei>(r.mesh()->triangles.size());
  glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT, nullptr);
  Count(n);
}

void RenderBackend::DrawDynamic(const std::vector<float>& vertices, int quadCount) {
  if (quadCount <= 0) return;
  quadCount = std::min(quadCount, kMaxQuads);
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_INT, nullptr);
  Count(quadCount * 6);
}

void RenderBackend::DrawTransparent(RenderSystem& rs, const View& v, float alpha) {
  struct Item {
    int order;
    float distance;
    MeshRenderer* mesh = nullptr;
    ParticleSystem* particles = nullptr;
    TextLabel* label = nullptr;
  };
  std::vector<Item> items;
  auto layerOk = [&](const Component& c) { return (v.cullingMask & (1u << (c.gameObject().layer() & 31))) != 0; };
  for (Renderer* r : rs.renderers()) {
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (!mr || !mr->mesh() || !mr->isActiveAndEnabled() || !layerOk(*mr)) continue;
    auto mat = mr->sharedMaterial();
    if (!mat || !mat->IsTransparent()) continue;
    Bounds b = mr->bounds();
    if (!v.frustum.Intersects(b.min, b.max)) continue;
    items.push_back({mr->sortingOrder, Vector3::Distance(b.center(), v.position), mr, nullptr, nullptr});
  }
  for (ParticleSystem* p : rs.particleSystems())
    if (p->isActiveAndEnabled() && p->particleCount() > 0 && layerOk(*p))
      items.push_back({0, Vector3::Distance(p->transform().position(), v.position), nullptr, p, nullptr});
  for (TextLabel* l : rs.labels())
    if (l->isActiveAndEnabled() && !l->text().empty() && layerOk(*l))
      items.push_back({l->sortingOrder, Vector3::Distance(l->transform().position(), v.position), nullptr, nullptr, l});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
  if (items.empty()) return;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  Light* light = rs.mainLight();
  std::vector<float> verts;
  auto push = [&](Vector3 p, float u, float w, Color c) {
    verts.insert(verts.end(), {p.x, p.y, p.z, u, w, c.r, c.g, c.b, c.a});
  };
  for (const Item& it : items) {
    if (it.mesh) {
      // The lit shader again, blended.
      MeshRenderer& r = *it.mesh;
      if (!r.mesh()->Bind()) continue;
      lit_.Use();
      SetCameraAndFog(lit_, v);
      glDisable(GL_CULL_FACE);
      DrawLitMesh(r, alpha, r.sharedMaterial()->shader == ShaderKind::UnlitTransparent, false);
      continue;
    }
    verts.clear();
    if (it.particles) {
      ParticleSystem& ps = *it.particles;
      glDisable(GL_CULL_FACE);
      if (ps.additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      Vector3 sun = light ? -light->transform().forward().Normalized() : Vector3::up();
      int quads = 0;
      for (const ParticleSystem::Particle& p : ps.particles()) {
        float size = ps.SizeOf(p);
        Color c = ToLinear(p.color);
        c.a = ps.AlphaOf(p);
        Vector3 ax, ay;
        switch (ps.renderMode) {
          case ParticleSystem::RenderMode::Billboard: {
            float a = p.rotation * Mathf::Deg2Rad;
            float cs = std::cos(a) * size * 0.5f, sn = std::sin(a) * size * 0.5f;
            ax = v.right * cs + v.up * sn;
            ay = v.up * cs - v.right * sn;
            break;
          }
          case ParticleSystem::RenderMode::Stretched: {
            float speed = p.velocity.Magnitude();
            Vector3 dir = speed > 1e-4f ? p.velocity / speed : v.up;
            Vector3 side = Vector3::Cross(dir, (v.position - p.position).Normalized()).Normalized();
            ay = dir * ((size * ps.lengthScale + speed * ps.velocityScale) * 0.5f);
            ax = side * (size * 0.5f);
            break;
          }
          case ParticleSystem::RenderMode::Confetti: {
            Quaternion q = Quaternion::AngleAxis(p.rotation, p.spinAxis);
            ax = q * Vector3::right() * (size * ps.confettiAspect.x * 0.5f);
            ay = q * Vector3::up() * (size * ps.confettiAspect.y * 0.5f);
            // Paper catches the sun as it turns: brightness follows the facing.
            Vector3 n = Vector3::Cross(ax, ay).Normalized();
            float lit = 0.55f + 0.45f * std::fabs(Vector3::Dot(n, sun));
            c = {c.r * lit, c.g * lit, c.b * lit, c.a};
            break;
          }
        }
        push(p.position - ax - ay, 0, 0, c);
        push(p.position - ax + ay, 0, 1, c);
        push(p.position + ax + ay, 1, 1, c);
        push(p.position + ax - ay, 1, 0, c);
        ++quads;
      }
      particle_.Use();
      SetCameraAndFog(particle_, v);
      bool textured = ps.renderMode != ParticleSystem::RenderMode::Confetti;
      glUniform1i(particle_.Loc("uTex"), 0);
      Uniform(particle_, "uHasTex", textured && softDot_->Bind(0) ? 1.0f : 0.0f);
      DrawDynamic(verts, quads);
      if (ps.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      continue;
    }
    TextLabel& l = *it.label;
    if (!l.font) continue;
    const TextLayoutResult& layout = l.Layout();
    Matrix4x4 model = l.transform().RenderMatrix(alpha);
    if (l.faceCamera) {
      Quaternion face = Quaternion::LookRotation(v.forward, v.up);
      model = Matrix4x4::TRS(model.GetPosition(), face, l.transform().lossyScale());
    }
    glDisable(GL_CULL_FACE);
    label_.Use();
    SetCameraAndFog(label_, v);
    Uniform4(label_, "uOutline", ToLinear(l.ResolvedOutlineColor()));
    Uniform(label_, "uOutlineWidth", l.ResolvedOutlineWidth());
    glUniform1i(label_.Loc("uTex"), 0);
    for (int page = 0; page < l.font->pageCount(); ++page) {
      verts.clear();
      int quads = 0;
      for (const TextQuad& q : layout.quads) {
        if (q.page != page) continue;
        Color c = ToLinear(q.color * l.color);
        float slant = q.italic ? (q.y1 - q.y0) * 0.2f : 0.0f;
        push(model.MultiplyPoint3x4({q.x0, q.y0, 0}), q.u0, q.v0, c);
        push(model.MultiplyPoint3x4({q.x0 + slant, q.y1, 0}), q.u0, q.v1, c);
        push(model.MultiplyPoint3x4({q.x1 + slant, q.y1, 0}), q.u1, q.v1, c);
        push(model.MultiplyPoint3x4({q.x1, q.y0, 0}), q.u1, q.v0, c);
        ++quads;
      }
      if (quads == 0 || !l.font->page(page)->Bind(0)) continue;
      DrawDynamic(verts, quads);
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void RenderBackend::Post(Target& t, RenderTexture* target, int w, int h) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.msFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFbo);
  glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  if (!target || !target->BindAsTarget()) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  post_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.resolveTex);
  glUniform1i(post_.Loc("uScene"), 0);
  Uniform(post_, "uExposure", RenderSettings::exposure);
  Uniform(post_, "uVignette", target ? 0.0f : 0.22f);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  Count(3);
}

void RenderBackend::DrawUi(RenderSystem& rs) {
  World* w = rs.world() ? rs.world() : World::Current();
  auto* es = w ? w->FindSystem<EventSystem>() : nullptr;
  if (!es) return;
  std::vector<EventSystem::CanvasDraw> draws;
  es->Gather(draws);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenW_, screenH_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ui_.Use();
  glUniform2f(ui_.Loc("uScreen"), static_cast<float>(screenW_), static_cast<float>(screenH_));
  glUniform1i(ui_.Loc("uTex"), 0);
  glBindVertexArray(uiVao_);
  for (const auto& d : draws) {
    const UiMesh& m = d.mesh;
    if (m.empty()) continue;
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(UiVertex)), m.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * 4), m.indices.data(),
                 GL_STREAM_DRAW);
    for (const UiSegment& s : m.segments) {
      if (s.indexCount == 0) continue;
      auto* rt = dynamic_cast<RenderTexture*>(s.texture.get());
      if (rt && !rt->hasContent()) continue;
      if (!s.texture || !s.texture->Bind(0)) continue;
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(s.firstIndex) * 4));
      Count(static_cast<int>(s.indexCount));
    }
  }
  glDisable(GL_BLEND);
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
