/*
 * Assembles a gate around a root node at road height, with each part placed in that node's own
 * space, so moving or turning the root carries the whole gate.
 */
#include "scene/prefabs/Gate.h"

#include "engine/render/TextLabel.h"

using namespace engine;

namespace prefab {

GameObject* Gate(World& w, const Meshes& m, Transform* parent, Vector3 pos, const std::shared_ptr<Material>& frame,
                 const std::shared_ptr<Material>& inner, const char* label,
                 const std::shared_ptr<Material>& labelMaterial) {
  GameObject* g = Make(w, "Gate", parent, pos);
  Transform* t = &g->transform();
  Part(w, "PostL", t, m.box, frame, {-1.25f, 1.5f, 0}, {0.28f, 3.0f, 0.28f});
  Part(w, "PostR", t, m.box, frame, {1.25f, 1.5f, 0}, {0.28f, 3.0f, 0.28f});
  Part(w, "Beam", t, m.box, frame, {0, 3.05f, 0}, {2.78f, 0.4f, 0.32f});
  // The posts' inner faces are at 1.25 - 0.14 = 1.11 from the centre, so a 2.22 wide panel fills
  // the gap exactly.
  auto* panel = Part(w, "Inner", t, m.quad, inner, {0, 1.45f, 0}, {2.22f, 2.9f, 1})->GetComponent<MeshRenderer>();
  panel->castShadows = false;
  GameObject* l = Make(w, "Label", t, {0, 2.15f, -0.12f});
  auto* text = l->AddComponent<TextLabel>();
  text->SetText(label);
  text->fontSize = 0.6f;  // "投篮 +1" must fit between the posts
  text->fontMaterial = labelMaterial;
  return g;
}

}  // namespace prefab
