#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// An RGBA8 picture kept on the CPU and uploaded on first use. Pixel values are sRGB-encoded as
/// authored; the 3D shaders decode them to linear light, the interface draws them as they are.
class Texture {
 public:
  enum class Filter { Nearest, Bilinear, Trilinear };
  enum class Wrap { Repeat, Clamp };
  enum class Format { Rgba8, R8 };

  Texture(int width, int height, Format format = Format::Rgba8);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// A texture of `width` x `height` filled by `pixel(x, y)` (y = 0 is the bottom row).
  template <class F>
  static std::shared_ptr<Texture> Generate(int width, int height, F&& pixel) {
    auto t = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) t->SetPixel(x, y, pixel(x, y));
    return t;
  }
  /// A white 1 x 1 texture (what "no texture" samples).
  static std::shared_ptr<Texture> White();

  int width() const { return width_; }
  int height() const { return height_; }
  Format format() const { return format_; }
  std::string name;
  Filter filter = Filter::Trilinear;
  Wrap wrap = Wrap::Repeat;

  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  /// After writing pixels(): the next bind uploads them again.
  void MarkChanged() { ++version_; }
  /// Uploads only rows [y0, y1) next time (the glyph atlas grows a little at a time).
  void MarkRowsChanged(int y0, int y1);

  // --- GPU side, used by the renderer ---
  /// Binds to texture unit `unit`; returns false without a GL context.
  virtual bool Bind(int unit);
  /// False while there is nothing to show yet (a render texture no camera has drawn into).
  virtual bool HasPixels() const { return true; }
  virtual unsigned glName() { return name_; }
  /// Whether mip-mapped textures blend two levels from now on (the tier's choice; the renderer
  /// sets it each frame, each texture follows at its next bind).
  static void SetBlendMipLevels(bool blend) { blendMipLevels_ = blend; }
  static bool blendMipLevels() { return blendMipLevels_; }
  /// Whether mip-mapped textures read their base level only from now on (the light tier's
  /// interface); like the mip setting, each texture follows at its next bind.
  static void SetBaseLevelOnly(bool baseOnly) { baseLevelOnly_ = baseOnly; }
  static bool baseLevelOnly() { return baseLevelOnly_; }

 protected:
  bool PrepareContext();
  int width_, height_;
  Format format_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  std::uint64_t uploadedVersion_ = 0;
  int dirtyY0_ = 0, dirtyY1_ = 0;
  std::uint64_t contextGeneration_ = 0;
  unsigned name_ = 0;
  int appliedMinFilter_ = 0;  // the GL filter set on name_, 0 before the first upload

 private:
  /// The minifying filter for the current mip setting.
  int MinFilter() const;
  static inline bool blendMipLevels_ = true;
  static inline bool baseLevelOnly_ = false;
};

}  // namespace engine
