/*
 * Puts a tinted, offset copy of a mesh beneath the original. Copies are appended to a new mesh,
 * and those added later draw on top.
 */
#include "engine/ui/Shadow.h"

namespace engine {

void Shadow::AddCopy(const UiMesh& source, UiMesh& out, Vector2 offset) const {
  // Indices are shifted past the vertices already there: for a second copy of a quad, index 0
  // becomes 4.
  auto base = static_cast<std::uint32_t>(out.vertices.size());
  for (const UiVertex& v : source.vertices) {
    UiVertex c = v;
    c.position += offset;
    c.color = {effectColor.r, effectColor.g, effectColor.b, effectColor.a * (useGraphicAlpha ? v.color.a : 1.0f)};
    out.vertices.push_back(c);
  }
  for (const UiSegment& s : source.segments) {
    // A copy continuing with the same texture extends the last segment, so a one-texture mesh
    // stays one segment.
    if (out.segments.empty() || out.segments.back().texture != s.texture)
      out.segments.push_back({s.texture, static_cast<std::uint32_t>(out.indices.size()), 0});
    for (std::uint32_t i = 0; i < s.indexCount; ++i) out.indices.push_back(base + source.indices[s.firstIndex + i]);
    out.segments.back().indexCount += s.indexCount;
  }
}

void Shadow::ModifyMesh(UiMesh& mesh) const {
  if (mesh.empty()) return;
  UiMesh out;
  AddCopy(mesh, out, effectDistance);
  // This copy is tinted too, hence the colour restore below.
  AddCopy(mesh, out, {0, 0});
  // The original keeps its colours: copy them back over the second copy.
  std::size_t n = mesh.vertices.size();
  for (std::size_t i = 0; i < n; ++i) out.vertices[n + i].color = mesh.vertices[i].color;
  mesh = std::move(out);
}

}  // namespace engine
