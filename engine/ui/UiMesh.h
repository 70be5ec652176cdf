#pragma once
// Geometry of interface elements: what Graphics produce (in their local space) and what the
// event system gathers, in screen pixels and draw order, for the renderer to draw in one go.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/InterfaceList.h"

namespace engine {

// The renderer's interface vertices: a canvas's mesh goes to it as it is.
using UiVertex = InterfaceVertex;
using UiSegment = InterfaceSegment;

class UiMesh {
 public:
  /// Following vertices sample `texture` (a glyph page when `sdf`).
  void SetTexture(std::shared_ptr<Texture> texture, bool sdf);
  std::uint32_t AddVertex(Vector2 p, Vector2 uv, Color c);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  /// Corners from bottom-left, counter-clockwise; uv likewise.
  void AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color c);
  void Clear();
  bool empty() const { return indices.empty(); }
  /// Appends `other` with every position mapped by `map` and colours multiplied by `tint`.
  template <class Map>
  void AppendMapped(const UiMesh& other, Map&& map, Color tint, float grayscale);

  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiSegment> segments;

 private:
  std::shared_ptr<Texture> texture_;
  bool sdf_ = false;
};

template <class Map>
void UiMesh::AppendMapped(const UiMesh& other, Map&& map, Color tint, float grayscale) {
  auto base = static_cast<std::uint32_t>(vertices.size());
  for (const UiVertex& v : other.vertices)
    vertices.push_back({map(v.position), v.uv, v.color * tint, grayscale, v.sdf});
  for (const UiSegment& s : other.segments) {
    if (segments.empty() || segments.back().texture != s.texture)
      segments.push_back({s.texture, static_cast<std::uint32_t>(indices.size()), 0});
    for (std::uint32_t i = 0; i < s.indexCount; ++i) indices.push_back(base + other.indices[s.firstIndex + i]);
    segments.back().indexCount += s.indexCount;
  }
}

}  // namespace engine
