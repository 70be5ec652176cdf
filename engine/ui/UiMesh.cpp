/*
 * Collects interface geometry into shared vertex and index arrays, cut into segments that each
 * draw with one texture. SetTexture sets state for later calls: the sdf flag is baked in as a
 * vertex is added, the texture is read when a triangle is.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::SetTexture(std::shared_ptr<Texture> texture, bool sdf) {
  texture_ = std::move(texture);
  sdf_ = sdf;
}

std::uint32_t UiMesh::AddVertex(Vector2 p, Vector2 uv, Color c) {
  vertices.push_back({p, uv, c, 0.0f, sdf_ ? 1.0f : 0.0f});
  return static_cast<std::uint32_t>(vertices.size() - 1);
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // Two quads in a row with one texture share a segment of 12 indices.
  if (segments.empty() || segments.back().texture != texture_)
    segments.push_back({texture_, static_cast<std::uint32_t>(indices.size()), 0});
  indices.insert(indices.end(), {a, b, c});
  segments.back().indexCount += 3;
}

void UiMesh::AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color c) {
  auto a = AddVertex(p0, uv0, c);
  auto b = AddVertex({p0.x, p1.y}, {uv0.x, uv1.y}, c);
  auto d = AddVertex(p1, uv1, c);
  auto e = AddVertex({p1.x, p0.y}, {uv1.x, uv0.y}, c);
  AddTriangle(a, b, d);
  AddTriangle(a, d, e);
}

void UiMesh::Clear() {
  vertices.clear();
  indices.clear();
  segments.clear();
  texture_.reset();
  sdf_ = false;
}

}  // namespace engine
