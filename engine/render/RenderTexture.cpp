/*
 * Gives a texture a framebuffer, so that a camera can draw into it and the interface can then
 * sample it. The GL objects are made on first use: Bind and BindAsTarget both go through Create,
 * and the depth buffer is added only by BindForDrawingWithDepth.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

// The base is built at 1 x 1 and then given the real size, each side at least 1: a request for 0 x
// 200 becomes 1 x 200.
RenderTexture::RenderTexture(int width, int height) : Texture(1, 1) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  pixels_.clear();
  filter = Filter::Bilinear;
  wrap = Wrap::Clamp;
}

RenderTexture::~RenderTexture() {
  // Names from an earlier context may belong to other objects in the current one, so they are
  // deleted only if the generation matches.
  if (fbo_ != 0 && GraphicsDevice::IsAvailable() && contextGeneration_ == GraphicsDevice::Generation()) {
    glDeleteFramebuffers(1, &fbo_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  }
}

bool RenderTexture::Create() {
  if (!PrepareContext()) return false;
  if (name_ != 0) return true;
  // Old names are dropped along with the texture's; a stale depth_ would make
  // BindForDrawingWithDepth skip attaching a buffer to the new framebuffer.
  fbo_ = depth_ = 0;
  glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // There is a single level, and GL's default minifying filter expects mipmaps, without which the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

bool RenderTexture::Bind(int unit) {
  if (!Create()) return false;
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, name_);
  return true;
}

bool RenderTexture::BindForDrawingWithDepth() {
  if (!BindAsTarget()) return false;
  if (depth_ == 0) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  return true;
}

bool RenderTexture::BindAsTarget() {
  if (!Create()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  return true;
}

}  // namespace engine
