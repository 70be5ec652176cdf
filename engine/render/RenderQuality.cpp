#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cctype>

#include "engine/render/GraphicsDevice.h"

namespace engine {

QualitySettings QualitySettings::For(QualityTier tier) {
  QualitySettings s;
  s.tier = tier;
  switch (tier) {
    case QualityTier::High:
      // NOTE: anti-aliasing is done by the post pass: on a software rasteriser four samples
      // cost 1.7 times the whole frame, the post pass's smoothing a small share of it. Four
      // shadow lookups, each the sampler's own 2 x 2 filter, are soft enough on a fine map;
      // twelve cost a third of the frame.
      s.shadowTaps = 4;
      break;
    case QualityTier::Medium:
      s.postAntialias = false;
      s.shadowMapSize = 1024;
      s.shadowTaps = 4;
      s.lodBias = 1.5f;
      break;
    case QualityTier::Low:
      // NOTE: measured on a two-thread software rasteriser, multisampling nearly doubles the
      // frame and a twelve-tap shadow filter nearly doubles it again; both go, and the picture is
      // drawn straight into the window. A smaller scene buffer measured slower there: copying it
      // up makes the driver finish the scene before it can start on the interface.
      s.postAntialias = false;
      s.floatTarget = false;
      // Shadows only near the runner, on a map a quarter the size (as fine there as the medium
      // tier's): fog has taken most of what lies beyond.
      s.shadowMapSize = 512;
      s.shadowDistanceScale = 0.6f;
      s.shadowTaps = 1;
      s.vertexLighting = true;
      s.blendMipLevels = false;
      s.interfaceMipmaps = false;
      s.flushEvery = 24;
      s.lodBias = 2.0f;
      break;
  }
  return s;
}

std::optional<QualityTier> RenderQuality::Parse(std::string_view name) {
  if (name == "low") return QualityTier::Low;
  if (name == "medium") return QualityTier::Medium;
  if (name == "high") return QualityTier::High;
  return std::nullopt;
}

const char* RenderQuality::Name(QualityTier tier) {
  switch (tier) {
    case QualityTier::Low:
      return "low";
    case QualityTier::Medium:
      return "medium";
    case QualityTier::High:
      return "high";
  }
  return "high";
}

// Asked every frame: no copy of the name is made.
QualityTier RenderQuality::ForRenderer(std::string_view glRenderer) {
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "software"})
    if (std::search(glRenderer.begin(), glRenderer.end(), software.begin(), software.end(), same) != glRenderer.end())
      return QualityTier::Low;
  return QualityTier::High;
}

QualityTier RenderQuality::Current() {
  if (requested_) return *requested_;
  return ForRenderer(GraphicsDevice::rendererName());
}

}  // namespace engine
