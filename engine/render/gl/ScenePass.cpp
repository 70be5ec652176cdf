#include "engine/render/gl/ScenePass.h"

#include "engine/render/ColorSpace.h"
#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlResources.h"

namespace engine {
namespace {

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

}  // namespace

GlProgram& ScenePass::Use(GlProgram& p) {
  if (&p != current_) {
    p.Use();
    current_ = &p;
  }
  if (p.viewStamp != stamp_) {
    SetViewUniforms(p);
    p.viewStamp = stamp_;
  }
  return p;
}

// What every scene program of this view shares; a uniform a variant lacks is ignored.
void ScenePass::SetViewUniforms(GlProgram& p) {
  const ViewDraws& v = *view_;
  const DrawList::Sun& sun = list_->sun;
  p.Set(U::ViewProj, v.viewProj);
  p.Set(U::CamPos, v.position);
  p.Set4(U::Fog, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fog ? 1.0f : 0.0f,
         0.0f);
  p.Set3(U::FogColor, ToLinear(RenderSettings::fogColor));
  p.Set(U::LightDir, sun.toLight);
  p.Set3(U::LightColor, sun.present ? sun.color : Color::black());
  const float amb = RenderSettings::ambientIntensity;
  p.Set3(U::AmbSky, Scaled(ToLinear(RenderSettings::ambientSkyColor), amb));
  p.Set3(U::AmbEquator, Scaled(ToLinear(RenderSettings::ambientEquatorColor), amb));
  p.Set3(U::AmbGround, Scaled(ToLinear(RenderSettings::ambientGroundColor), amb));
  p.Set(U::LightVP, list_->shadow.lightViewProj);
  p.Set(U::ShadowStrength, sun.present ? sun.shadowStrength : 0.0f);
  p.Set(U::ShadowTexel, frame_.shadowTexel);
  p.Set(U::Tex, 0);
  p.Set(U::Shadow, 1);
  p.Set(U::Exposure, RenderSettings::exposure);
  p.Set(U::Vignette, frame_.vignette);
  p.Set(U::InvTargetSize, 1.0f / static_cast<float>(frame_.targetWidth),
        1.0f / static_cast<float>(frame_.targetHeight));
  p.Set(U::CamForward, v.forward);
}

int ScenePass::Execute(const DrawList& list, const ViewDraws& v, GlResources& gl, const Frame& frame, int& drawCalls) {
  list_ = &list;
  view_ = &v;
  gl_ = &gl;
  frame_ = frame;
  current_ = nullptr;
  ++stamp_;
  triangles_ = draws_ = 0;

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (v.clear == Camera::ClearFlags::SolidColor) {
    glClearColor(v.background.r, v.background.g, v.background.b, v.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (frame.hidden && !frame.hidden->empty()) HidePixels();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, frame.shadowTexture);
  int sinceFlush = 0;
  for (const ViewDraws::Opaque& o : v.opaque) {
    DrawMesh(list.meshes[o.draw], *o.mesh, false);
    // NOTE: a software driver starts drawing a batch only when it is flushed; handed over a
    // piece at a time, its raster threads work on one piece while this thread prepares the next.
    if (frame.flushEvery > 0 && ++sinceFlush >= frame.flushEvery) {
      glFlush();
      sinceFlush = 0;
    }
  }
  if (v.clear == Camera::ClearFlags::Skybox) DrawSky();

  if (!v.blended.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const ViewDraws::Blended& b : v.blended) {
      if (b.isMesh)
        DrawMesh(list.meshes[b.index], *b.mesh, true);
      else
        DrawQuads(list.quads[b.index]);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  drawCalls += draws_;
  return triangles_;
}

// NOTE: depth 0 is as near as anything can be: every surface, the sky and the particles (all
// tested LEQUAL, none of them at the near plane itself) fail there before they are shaded, which
// is where a software rasteriser spends its time. A scissored clear needs no program at all.
void ScenePass::HidePixels() {
  glEnable(GL_SCISSOR_TEST);
  glClearDepth(0.0);
  for (const PixelRect& r : *frame_.hidden) {
    glScissor(r.x, r.y, r.width, r.height);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glClearDepth(1.0);
  glDisable(GL_SCISSOR_TEST);
}

void ScenePass::DrawMesh(const MeshDraw& d, Mesh& mesh, bool blended) {
  if (!mesh.Bind()) return;
  const bool textured = d.texture && d.texture->Bind(0);
  const bool unlit = d.shading == MeshDraw::Shading::Unlit;
  const bool shadowed = !blended && frame_.shadowsOn && d.receiveShadows;
  GlProgram& p = Use(gl_->Lit(shadowed, unlit, textured, d.grayscale > 0.0f));
  p.Set(U::Model, d.model);
  p.SetMat3(U::NormalMat, d.normalMatrix);
  p.Set4(U::Color, d.color);
  p.Set(U::Gray, d.grayscale);
  p.Set(U::Emission, d.emission);
  auto n = static_cast<GLsizei>(mesh.indexCount());
  glDrawElements(GL_TRIANGLES, n, mesh.indexType(), nullptr);
  triangles_ += n / 3;
  ++draws_;
}

void ScenePass::DrawSky() {
  const ViewDraws& v = *view_;
  const DrawList::Sun& sun = list_->sun;
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // The disc is a few degrees across: with this margin it is wholly off the picture.
  constexpr float kSunMargin = 8.0f * 3.14159265f / 180.0f;
  const bool grid = frame_.skyGrid && !(sun.present && v.MaySee(sun.toLight, kSunMargin));
  GlProgram& p = Use(gl_->Sky(grid));
  p.Set(U::InvViewProj, v.viewProj.Inverse());
  p.Set3(U::Top, ToLinear(RenderSettings::skyTopColor));
  p.Set3(U::Horizon, ToLinear(RenderSettings::skyHorizonColor));
  p.Set3(U::Bottom, ToLinear(RenderSettings::skyBottomColor));
  p.Set(U::SunDir, sun.present ? sun.toLight : Vector3::up());
  p.Set3(U::SunColor, sun.present ? sun.skyColor : Color::black());
  glBindVertexArray(gl_->emptyVao);
  if (grid) {
    const int cells = shaders::kSkyGridColumns * shaders::kSkyGridRows;
    glDrawArrays(GL_TRIANGLES, 0, cells * 6);
    triangles_ += cells * 2;
  } else {
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++triangles_;
  }
  ++draws_;
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void ScenePass::DrawQuads(const QuadBatch& q) {
  if (q.kind == QuadBatch::Kind::Particles) {
    // Alpha times one is the flat quad's own alpha; the untextured program is only the fallback.
    const bool textured = (q.softDot ? gl_->softDot : gl_->white)->Bind(0);
    Use(gl_->Particle(textured));
    if (q.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_->DrawQuads(q.firstVertex, q.quadCount);
    if (q.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    if (!q.texture || !q.texture->Bind(0)) return;
    GlProgram& p = Use(gl_->Label());
    p.Set4(U::Outline, q.outlineColor);
    p.Set(U::OutlineWidth, q.outlineWidth);
    gl_->DrawQuads(q.firstVertex, q.quadCount);
  }
  triangles_ += static_cast<int>(q.quadCount) * 2;
  ++draws_;
}

}  // namespace engine
