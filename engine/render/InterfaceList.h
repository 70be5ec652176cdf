#pragma once
// The interface as the renderer takes it: screen-space triangles in draw order, each run of them
// with its texture. The interface toolkit fills it every frame; render knows nothing of canvases.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

struct InterfaceVertex {
  Vector2 position;  // pixels, origin bottom-left
  Vector2 uv;
  Color color;      // sRGB, alpha as coverage
  float grayscale;  // 0 colour .. 1 grey
  float sdf;        // 1: the texture is a glyph distance field, 0: a picture
};

struct InterfaceSegment {
  std::shared_ptr<Texture> texture;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  /// Filled by Append from the run's vertices: a glyph page, and whether any of it is greyed.
  /// Each picks a program of its own, so the common run (a picture, in colour) pays for neither.
  bool sdf = false;
  bool grayscale = false;
};

/// Whole pixels of the window, origin bottom-left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct InterfaceList {
  std::vector<InterfaceVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<InterfaceSegment> segments;
  /// Where the interface paints every pixel fully opaque: the scene drawn to the screen is never
  /// seen there, and the renderer does not shade it.
  std::vector<PixelRect> opaque;

  /// Keeps the capacity: the same frame next time needs no new memory.
  void Clear() {
    vertices.clear();
    indices.clear();
    segments.clear();
    opaque.clear();
  }
  /// Adds the pixels wholly inside the rectangle from `min` to `max` (window pixels).
  void AddOpaque(Vector2 min, Vector2 max) {
    const int x0 = static_cast<int>(std::ceil(min.x)), y0 = static_cast<int>(std::ceil(min.y));
    const int x1 = static_cast<int>(std::floor(max.x)), y1 = static_cast<int>(std::floor(max.y));
    if (x1 > x0 && y1 > y0) opaque.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  bool empty() const { return indices.empty(); }
  /// Appends a mesh whose indices count from its own first vertex.
  void Append(const std::vector<InterfaceVertex>& v, const std::vector<std::uint32_t>& idx,
              const std::vector<InterfaceSegment>& segs) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto first = static_cast<std::uint32_t>(indices.size());
    vertices.insert(vertices.end(), v.begin(), v.end());
    for (std::uint32_t i : idx) indices.push_back(base + i);
    for (const InterfaceSegment& s : segs) {
      InterfaceSegment& out = segments.emplace_back(InterfaceSegment{s.texture, first + s.firstIndex, s.indexCount});
      for (std::uint32_t k = s.firstIndex; k < s.firstIndex + s.indexCount && k < idx.size(); ++k) {
        if (idx[k] >= v.size()) continue;
        const InterfaceVertex& x = v[idx[k]];
        out.sdf = out.sdf || x.sdf > 0.5f;
        out.grayscale = out.grayscale || x.grayscale > 0.0f;
      }
    }
  }
};

}  // namespace engine
