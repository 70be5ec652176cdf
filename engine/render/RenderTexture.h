#pragma once
#include "engine/render/Texture.h"

namespace engine {

/// A texture a camera draws into (the shop's and the upgrade screen's 3D views). Its pixels live
/// on the GPU only; the CPU copy stays empty. Drawn into the interface with a RawImage.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture() override;

  bool Bind(int unit) override;
  /// Makes the framebuffer whose colour is this texture current; false without a GL context.
  bool BindAsTarget();
  /// Binds that framebuffer with a depth buffer of its own attached, for a camera to draw the
  /// scene straight into the texture; false without a GL context.
  bool BindForDrawingWithDepth();
  /// The framebuffer whose colour is this texture (0 without a GL context).
  unsigned TargetFramebuffer() { return Create() ? fbo_ : 0; }
  bool HasPixels() const override { return hasContent_; }
  /// True once a camera has drawn into it (the interface shows nothing before that).
  bool hasContent() const { return hasContent_; }
  void SetHasContent() { hasContent_ = true; }

 private:
  bool Create();
  unsigned fbo_ = 0;
  unsigned depth_ = 0;  // made on the first draw straight into the texture
  bool hasContent_ = false;
};

}  // namespace engine
