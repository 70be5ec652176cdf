/*
 * Builds an outline from four tinted copies of the mesh at the diagonal offsets, then the graphic
 * on top in its own colours.
 */
#include "engine/ui/Outline.h"

namespace engine {

void Outline::ModifyMesh(UiMesh& mesh) const {
  if (mesh.empty()) return;
  UiMesh out;
  const Vector2 d = effectDistance;
  // All sign pairs are used, so the signs of effectDistance do not matter.
  const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  for (const Vector2& o : offsets) AddCopy(mesh, out, o);
  // The top copy starts here: at 16 for a four-vertex quad.
  std::size_t first = out.vertices.size();
  AddCopy(mesh, out, {0, 0});
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) out.vertices[first + i].color = mesh.vertices[i].color;
  mesh = std::move(out);
}

}  // namespace engine
