#pragma once
// An off-screen buffer a camera draws the scene into, as the tier asks: multisampled or not, half
// float (tone-mapped by the post pass) or 8-bit (already encoded by the shaders).
namespace engine {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  RenderTarget(RenderTarget&& other) noexcept;
  RenderTarget& operator=(RenderTarget&& other) noexcept;

  /// (Re)makes the buffers when the size or the format changed.
  void Ensure(int width, int height, int samples, bool floatColor);
  /// Binds the buffer to draw into, with its viewport.
  void BindForDrawing() const;
  /// Resolves the samples into `texture()` (nothing to do without multisampling).
  void Resolve() const;
  /// Copies the colour into the framebuffer `fbo` of `w` x `h` (0: the window), filtered.
  void BlitTo(unsigned fbo, int w, int h) const;
  unsigned texture() const { return resolveTex_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Drops the names of a context that is gone.
  void Forget();

 private:
  void Release();
  int width_ = 0, height_ = 0, samples_ = -1;
  bool float_ = false;
  unsigned drawFbo_ = 0, msColor_ = 0, depth_ = 0, resolveFbo_ = 0, resolveTex_ = 0;
};

}  // namespace engine
