/*
 * Assembles the finish arch from shared box and cylinder meshes as children of one root, which it
 * returns, and offers that builder to the prefab registry by name.
 */
#include "scene/level/FinishLinePrefab.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Texture.h"
#include "game/runner/FinishController.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/prefabs/PrefabKit.h"

using namespace prefab;

namespace {
// Draws 8-texel squares, eight across and two down. Texel (8, 0) sums to 1 and is dark, while (8,
// 8) sums to 2 and is white.
std::shared_ptr<engine::Texture> Checker() {
  auto t = engine::Texture::Generate(
      64, 16, [](int x, int y) { return ((x / 8) + (y / 8)) % 2 ? Color::Hex(0x1B1F2E) : Color::Hex(0xFFFFFF); });
  t->name = "FinishChecker";
  return t;
}
}  // namespace

engine::GameObject* BuildFinishLine(World& w, Transform* parent) {
  // Made on the first call and shared by each later arch.
  static const Meshes m;
  GameObject* root = Make(w, "FinishLine", parent, {});
  auto post = Material::Create(Color::Hex(0xFF8A1F), engine::ShaderKind::Lit, "FinishPost");
  auto banner = Material::Create(Color::white(), engine::ShaderKind::Lit, "FinishBanner");
  banner->SetMainTexture(Checker());
  for (float side : {-1.0f, 1.0f})
    Part(w, "Post", &root->transform(), m.cylinder, post, {side * 3.6f, 2.2f, 0}, {0.35f, 2.2f, 0.35f});
  Part(w, "Banner", &root->transform(), m.box, banner, {0, 4.6f, 0}, {7.6f, 0.9f, 0.2f});
  // The painted line on the road.
  Part(w, "Line", &root->transform(), m.box, banner, {0, 0.02f, 0}, {6.0f, 0.03f, 0.6f});
  // Sits on the -z side of the banner, the side a runner coming along the track sees.
  GameObject* label = Make(w, "Label", &root->transform(), {0, 4.6f, -0.15f}, Vector3::one(), {0, 180, 0});
  auto* text = label->AddComponent<engine::TextLabel>();
  text->SetText("FINISH");
  text->fontSize = 0.7f;
  text->outlineWidth = 0.2f;
  text->outlineColor = Color::Hex(0x1B2A55);
  GameObject* trigger = Make(w, "Trigger", &root->transform(), {});
  auto* box = trigger->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({8.0f, 4.0f, 0.6f});
  // Half the height of 4, so the box stands on the road from y 0 to 4. It reaches x -4 to 4, past
  // the posts at 3.6.
  box->SetCenter({0, 2.0f, 0});
  trigger->AddComponent<FinishController>();
  return root;
}

void RegisterFinishLinePrefab(PrefabRegistry& registry) {
  if (!registry.Has("FinishLine")) registry.Add("FinishLine", BuildFinishLine);
}
