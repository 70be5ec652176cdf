#include "engine/render/HiddenPixels.h"

#include <algorithm>
#include <cmath>

namespace engine {

void HiddenPixels(const std::vector<PixelRect>& opaque, int screenW, int screenH, int targetW, int targetH, int inset,
                  std::vector<PixelRect>& out) {
  out.clear();
  if (screenW <= 0 || screenH <= 0 || targetW <= 0 || targetH <= 0) return;
  const double sx = static_cast<double>(targetW) / screenW, sy = static_cast<double>(targetH) / screenH;
  for (const PixelRect& r : opaque) {
    // Target pixels whose whole square lies inside the window rectangle, then the inset, then
    // the target's own bounds.
    const int x0 = std::max(0, static_cast<int>(std::ceil(r.x * sx)) + inset);
    const int y0 = std::max(0, static_cast<int>(std::ceil(r.y * sy)) + inset);
    const int x1 = std::min(targetW, static_cast<int>(std::floor((r.x + r.width) * sx)) - inset);
    const int y1 = std::min(targetH, static_cast<int>(std::floor((r.y + r.height) * sy)) - inset);
    if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
  }
}

}  // namespace engine
