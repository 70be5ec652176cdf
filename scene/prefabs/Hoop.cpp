/*
 * Assembles a hoop from parts placed relative to one root node. The arch parts share the caller's
 * material and are reported back through `gateParts`, while the board, rim and net get materials
 * of their own.
 */
#include "scene/prefabs/Hoop.h"

#include <vector>

using namespace engine;

namespace prefab {

GameObject* Hoop(World& w, const Meshes& m, Transform* parent, Vector3 pos, const std::shared_ptr<Material>& gateMat,
                 std::vector<MeshRenderer*>& gateParts) {
  auto white = Material::Create(Color::Hex(0xFAFAFA), ShaderKind::Lit, "Backboard");
  auto red = Material::Create(Color::Hex(0xE53950), ShaderKind::Lit, "BoardFrame");
  auto rim = Material::Create(Color::Hex(0xFF6A13), ShaderKind::Lit, "Rim");
  auto net = Material::Create(Color(1, 1, 1, 0.55f), ShaderKind::UnlitTransparent, "Net");
  GameObject* g = Make(w, "Hoop", parent, pos);
  Transform* t = &g->transform();
  // The left post is appended first, and BuildShowcase takes the front entry as that post, so keep
  // this order.
  gateParts.push_back(
      Part(w, "GatePostL", t, m.box, gateMat, {-3.6f, 2.4f, 0}, {0.4f, 4.8f, 0.4f})->GetComponent<MeshRenderer>());
  gateParts.push_back(
      Part(w, "GatePostR", t, m.box, gateMat, {3.6f, 2.4f, 0}, {0.4f, 4.8f, 0.4f})->GetComponent<MeshRenderer>());
  gateParts.push_back(
      Part(w, "GateBeam", t, m.box, gateMat, {0, 4.9f, 0}, {7.6f, 0.5f, 0.45f})->GetComponent<MeshRenderer>());
  Part(w, "BoardFrame", t, m.box, red, {0, 5.85f, 0.05f}, {2.3f, 1.5f, 0.1f});
  // The board is 0.2 smaller each way, leaving a 0.1 red border, and its front at z -0.06 stands
  // before the frame's at 0.
  Part(w, "Board", t, m.box, white, {0, 5.85f, 0.0f}, {2.1f, 1.3f, 0.12f});
  Part(w, "Rim", t, m.torus, rim, {0, 5.25f, -0.55f}, {0.9f, 0.9f, 0.9f});
  Part(w, "Net", t, m.cylinder, net, {0, 4.95f, -0.55f}, {0.75f, 0.28f, 0.75f})
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  return g;
}

}  // namespace prefab
