#pragma once
// How much the renderer spends on a frame. Each tier is a set of compiled shader variants and
// render targets, not switches read by one shader: a software rasteriser runs every branch of a
// shader whatever its uniforms say, so only code that is not compiled in is free.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class QualityTier { Low, Medium, High };

struct QualitySettings {
  QualityTier tier = QualityTier::High;
  /// Samples of the scene's colour buffer (0: no multisampling).
  int msaaSamples = 0;
  /// Edges smoothed by the post pass (with the float buffer only).
  bool postAntialias = true;
  /// Linear light in half floats, tone-mapped by a post pass. Without it the shaders encode the
  /// picture for the screen as they draw it, straight into the window when the scale is 1.
  bool floatTarget = true;
  /// Side of the square shadow map, in texels.
  int shadowMapSize = 2048;
  /// Shadow-map lookups per shaded pixel: 1 (the sampler's own 2 x 2 filter), 4 or 12.
  int shadowTaps = 4;
  /// The scene's buffer as a share of the window's size (the interface is always drawn sharp).
  float renderScale = 1.0f;
  /// Mip-mapped textures blend their two nearest levels (false: the nearest level alone, half
  /// the texel reads on a software rasteriser, where every pixel's filtering is arithmetic).
  bool blendMipLevels = true;
  /// The sun's shadow covers this share of its light's shadow distance around the camera.
  float shadowDistanceScale = 1.0f;
  /// The interface's mip-mapped textures choose a level per pixel (false: the base level, which
  /// is what pictures drawn at about their own size read anyway).
  bool interfaceMipmaps = true;
  /// Lit materials lit at their vertices, each pixel adding only its shadow and fog.
  bool vertexLighting = false;
  /// The scene's opaque draws are handed to the driver this many at a time (0: all at the end of
  /// the frame). A software driver draws only what it was handed, on threads of its own.
  int flushEvery = 0;
  /// Multiplies the on-screen size at which meshes step down to a coarser level of detail.
  float lodBias = 1.0f;

  static QualitySettings For(QualityTier tier);
};

class RenderQuality {
 public:
  /// "low", "medium" or "high"; null for anything else ("auto" included).
  static std::optional<QualityTier> Parse(std::string_view name);
  static const char* Name(QualityTier tier);
  /// The tier a driver gets when none is asked for: software rasterisers the light one.
  static QualityTier ForRenderer(std::string_view glRenderer);

  /// A fixed tier, or null to choose from the driver (the default).
  static void Request(std::optional<QualityTier> tier) { requested_ = tier; }
  static std::optional<QualityTier> requested() { return requested_; }
  /// The tier in force: the requested one, else the one the current driver gets.
  static QualityTier Current();
  static QualitySettings CurrentSettings() { return QualitySettings::For(Current()); }

 private:
  static inline std::optional<QualityTier> requested_;
};

}  // namespace engine
