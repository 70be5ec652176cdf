/*
 * Makes one sphere and hangs three torus seams under it, so the seams move and scale with the
 * ball.
 */
#include "scene/prefabs/Basketball.h"

using namespace engine;

namespace prefab {

GameObject* Basketball(World& w, const Meshes& m, Transform* parent, Vector3 pos, float size) {
  auto leather = Material::Create(Color::Hex(0xF07A24), ShaderKind::Lit, "Ball");
  auto seam = Material::Create(Color::Hex(0x3A1A08), ShaderKind::Lit, "Seam");
  GameObject* ball = Part(w, "Ball", parent, m.sphere, leather, pos, {size, size, size});
  // Scale one is relative to the parent, so `size` alone sets how big the seams come out.
  Part(w, "Seam", &ball->transform(), m.torus, seam, {}, {1.0f, 1.0f, 1.0f}, {90, 0, 0});
  Part(w, "Seam", &ball->transform(), m.torus, seam, {}, {1.0f, 1.0f, 1.0f}, {0, 0, 90});
  Part(w, "Seam", &ball->transform(), m.torus, seam, {}, {1.0f, 1.0f, 1.0f});
  return ball;
}

}  // namespace prefab
