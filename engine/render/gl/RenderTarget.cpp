/*
 * Owns the GL objects of an off-screen colour and depth buffer. Ensure builds them, BindForDrawing
 * selects them for a camera, and Resolve turns the samples into the plain texture that texture()
 * and BlitTo read. With multisampling, Resolve must therefore run after drawing and before either
 * is used. Without it, drawFbo_ and resolveFbo_ hold the same name, which is how Release and
 * Resolve tell the two layouts apart.
 */
#include "engine/render/gl/RenderTarget.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

RenderTarget::~RenderTarget() { Release(); }

// The members already hold their in-class defaults, so the Release inside the assignment finds
// nothing to delete.
RenderTarget::RenderTarget(RenderTarget&& o) noexcept { *this = std::move(o); }

RenderTarget& RenderTarget::operator=(RenderTarget&& o) noexcept {
  if (this != &o) {
    // The old objects go first; once the names are overwritten nothing could delete them.
    Release();
    width_ = o.width_;
    height_ = o.height_;
    samples_ = o.samples_;
    float_ = o.float_;
    drawFbo_ = o.drawFbo_;
    msColor_ = o.msColor_;
    depth_ = o.depth_;
    resolveFbo_ = o.resolveFbo_;
    resolveTex_ = o.resolveTex_;
    // The names now belong here. Forgetting them without deleting keeps the destructor of `o` from
    // destroying them.
    o.Forget();
  }
  return *this;
}

void RenderTarget::Forget() {
  drawFbo_ = msColor_ = depth_ = resolveFbo_ = resolveTex_ = 0;
  width_ = height_ = 0;
  // No request matches -1, because Ensure turns every count below 2 into 0.
  samples_ = -1;
}

void RenderTarget::Release() {
  if (GraphicsDevice::IsAvailable()) {
    // Without multisampling both names are one framebuffer, which the next line deletes.
    if (drawFbo_ && drawFbo_ != resolveFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (msColor_) glDeleteRenderbuffers(1, &msColor_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolveTex_) glDeleteTextures(1, &resolveTex_);
  }
  Forget();
}

void RenderTarget::Ensure(int w, int h, int samples, bool floatColor) {
  // Done before the comparison, so that asking for 1 sample again matches the stored 0 and
  // rebuilds nothing.
  if (samples < 2) samples = 0;
  if (drawFbo_ && width_ == w && height_ == h && samples_ == samples && float_ == floatColor) return;
  Release();
  width_ = w;
  height_ = h;
  samples_ = samples;
  float_ = floatColor;
  const GLenum colorFormat = floatColor ? GL_RGBA16F : GL_RGBA8;
  glGenTextures(1, &resolveTex_);
  glBindTexture(GL_TEXTURE_2D, resolveTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(colorFormat), w, h, 0, GL_RGBA,
               floatColor ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  // The texture has a single level; GL's default minifying filter expects mipmaps and would leave
  // it incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTex_, 0);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Zero samples gives ordinary storage. Depth and colour must have equal sample counts for the
  // framebuffer to be complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  if (samples == 0) {
    // Drawn straight into the texture: nothing to resolve.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    drawFbo_ = resolveFbo_;
  } else {
    glGenRenderbuffers(1, &msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, w, h);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  // This asks about the framebuffer bound last, the one drawn into. A failure is only logged and
  // the objects stay.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("scene framebuffer incomplete (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  // The window is bound again on return, so BindForDrawing has to follow Ensure.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const {
  if (drawFbo_ == resolveFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // A resolving blit needs source and destination of equal size. Only colour is resolved; depth
  // stays in its renderbuffer.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::BlitTo(unsigned fbo, int w, int h) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
  // At equal size each pixel is copied exactly; filtering is used only when the picture is scaled.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                    w == width_ && h == height_ ? GL_NEAREST : GL_LINEAR);
}

}  // namespace engine
