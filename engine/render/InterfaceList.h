#pragma once
// The interface as the renderer takes it: screen-space triangles in draw order, each run of them
// with its texture. The interface toolkit fills it every frame; render knows nothing of canvases.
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

struct InterfaceList {
  std::vector<InterfaceVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<InterfaceSegment> segments;

  /// Keeps the capacity: the same frame next time needs no new memory.
  void Clear() {
    vertices.clear();
    indices.clear();
    segments.clear();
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
