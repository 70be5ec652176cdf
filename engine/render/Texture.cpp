/*
 * Keeps pixels in memory and brings the GL copy up to date when the texture is bound. Every write
 * raises version_, and Bind() uploads when it differs from uploadedVersion_, so several writes
 * between two binds cost one upload. The generation number tells whether the GL name still belongs
 * to the current context; after a context change the texture is rebuilt from its pixels.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

Texture::Texture(int width, int height, Format format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * (format == Format::R8 ? 1 : 4),
                 0);
}

Texture::~Texture() {
  // A name counts only in the context that made it. In a later one the same number may be another
  // texture, which this would delete.
  if (name_ != 0 && GraphicsDevice::IsAvailable() && contextGeneration_ == GraphicsDevice::Generation())
    glDeleteTextures(1, &name_);
}

std::shared_ptr<Texture> Texture::White() {
  static std::shared_ptr<Texture> white = [] {
    auto t = std::make_shared<Texture>(1, 1);
    t->SetPixel(0, 0, Color::white());
    t->name = "White";
    return t;
  }();
  return white;
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Clamps before scaling, so out-of-range colours do not wrap around: 1.2 is stored as 255, and
  // 0.5 as 128.
  auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  if (format_ == Format::R8) {
    pixels_[i] = q(c.r);
  } else {
    pixels_[i * 4] = q(c.r);
    pixels_[i * 4 + 1] = q(c.g);
    pixels_[i * 4 + 2] = q(c.b);
    pixels_[i * 4 + 3] = q(c.a);
  }
  ++version_;
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  if (format_ == Format::R8) {
    float v = pixels_[i] / 255.0f;
    return {v, v, v, 1};
  }
  return {pixels_[i * 4] / 255.0f, pixels_[i * 4 + 1] / 255.0f, pixels_[i * 4 + 2] / 255.0f,
          pixels_[i * 4 + 3] / 255.0f};
}

void Texture::MarkRowsChanged(int y0, int y1) {
  // Once everything is uploaded the old range is stale and gets replaced. Otherwise it grows to
  // span both: rows [0, 8) and then [20, 24) become [0, 24).
  if (uploadedVersion_ == version_) {
    dirtyY0_ = y0;
    dirtyY1_ = y1;
  } else {
    dirtyY0_ = std::min(dirtyY0_, y0);
    dirtyY1_ = std::max(dirtyY1_, y1);
  }
  ++version_;
}

bool Texture::PrepareContext() {
  if (!GraphicsDevice::IsAvailable()) return false;
  if (contextGeneration_ != GraphicsDevice::Generation()) {
    // The old name is dropped without deleting it, as its context is gone. Version 0 is below any
    // real version, so the next Bind() uploads in full.
    name_ = 0;
    uploadedVersion_ = 0;
    contextGeneration_ = GraphicsDevice::Generation();
  }
  return true;
}

bool Texture::Bind(int unit) {
  if (!PrepareContext()) return false;
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  bool fresh = false;
  if (name_ == 0) {
    glGenTextures(1, &name_);
    fresh = true;
  }
  glBindTexture(GL_TEXTURE_2D, name_);
  if (uploadedVersion_ != version_) {
    GLenum fmt = format_ == Format::R8 ? GL_RED : GL_RGBA;
    GLint internal = format_ == Format::R8 ? GL_R8 : GL_RGBA8;
    // Rows are tightly packed. With GL's default alignment of 4, an R8 picture 5 wide would be
    // read in steps of 8 bytes and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Updating rows needs storage from an earlier full upload. An empty range means that no
    // particular rows were named, so the whole picture is sent.
    bool partial = !fresh && uploadedVersion_ != 0 && dirtyY1_ > dirtyY0_;
    if (partial) {
      std::size_t bpp = format_ == Format::R8 ? 1 : 4;
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyY0_, width_, dirtyY1_ - dirtyY0_, fmt, GL_UNSIGNED_BYTE,
                      pixels_.data() + static_cast<std::size_t>(dirtyY0_) * static_cast<std::size_t>(width_) * bpp);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, internal, width_, height_, 0, fmt, GL_UNSIGNED_BYTE, pixels_.data());
    }
    if (filter == Filter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
    appliedMinFilter_ = MinFilter();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, appliedMinFilter_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR);
    GLint w = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    uploadedVersion_ = version_;
    dirtyY0_ = dirtyY1_ = 0;
  } else if (appliedMinFilter_ != MinFilter()) {
    appliedMinFilter_ = MinFilter();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, appliedMinFilter_);
  }
  return true;
}

int Texture::MinFilter() const {
  switch (filter) {
    case Filter::Nearest:
      return GL_NEAREST;
    case Filter::Bilinear:
      return GL_LINEAR;
    case Filter::Trilinear:
      // Tested before the blend setting, so reading only the base level wins when both are on.
      if (baseLevelOnly_) return GL_LINEAR;
      return blendMipLevels_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  }
  return GL_LINEAR;
}

}  // namespace engine
