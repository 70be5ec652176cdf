/*
 * Renders the casters' depth from the sun's view into a square depth texture. Execute first has
 * Ensure make the map, which is rebuilt only when its size changes, then draws each caster with
 * the depth program. texture() is the result a later pass samples, so Execute has to come before
 * that pass.
 */
#include "engine/render/gl/ShadowPass.h"

#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

ShadowPass::~ShadowPass() {
  if (GraphicsDevice::IsAvailable()) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
  }
}

// Deletes nothing; with texture_ at zero the next Ensure builds the map anew.
void ShadowPass::Forget() {
  fbo_ = texture_ = 0;
  size_ = 0;
}

void ShadowPass::Ensure(int size) {
  if (texture_ && size_ == size) return;
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  size_ = size;
  // Depth with hardware comparison, sampled through sampler2DShadow.
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, so colour output and reading are turned off; desktop GL may
  // otherwise call the framebuffer incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int ShadowPass::Execute(const DrawList& list, GlResources& gl, int size) {
  // Leaves before Ensure, so an earlier map stays as it was.
  if (!list.shadow.on) return 0;
  Ensure(size);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glEnable(GL_DEPTH_TEST);
  // glClear obeys the depth mask, so writing must be on before the clear below.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the light, more on steep slopes, so that rounding does not make
  // a lit surface shadow itself.
  glPolygonOffset(1.5f, 2.0f);
  GlProgram& p = gl.Depth();
  p.Use();
  p.Set(U::ViewProj, list.shadow.lightViewProj);
  int triangles = 0;
  for (const ShadowDraws::Caster& c : list.shadow.casters) {
    if (!c.mesh->Bind()) continue;
    p.Set(U::Model, list.meshes[c.draw].model);
    auto n = static_cast<GLsizei>(c.mesh->indexCount());
    glDrawElements(GL_TRIANGLES, n, c.mesh->indexType(), nullptr);
    triangles += n / 3;
  }
  // The offset is global GL state and would shift the depths of later passes.
  glDisable(GL_POLYGON_OFFSET_FILL);
  return triangles;
}

}  // namespace engine
