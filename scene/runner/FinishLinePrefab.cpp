/*
 * Builds the finish line from primitives around one root node that also carries the trigger box
 * and its controller, and registers the builder by name. The visible parts are children with no
 * colliders added here, so the root's box is what the runner meets.
 */
#include "scene/runner/FinishLinePrefab.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel.h"
#include "game/runner/FinishController.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/prefabs/PrefabKit.h"

using namespace engine;
using namespace prefab;

GameObject* BuildFinishLine(World& world, Transform* parent) {
  World& w = world;
  Meshes m;
  GameObject* root = Make(w, "FinishLine", parent, {});
  auto* trigger = root->AddComponent<BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetSize({12.0f, 4.0f, 0.6f});
  // Half the height, so the box stands on the road from y 0 to 4.
  trigger->SetCenter({0, 2.0f, 0});
  root->AddComponent<FinishController>();

  auto white = Material::Create(Color::Hex(0xF7F7F2), ShaderKind::Lit, "FinishWhite");
  auto black = Material::Create(Color::Hex(0x1B1E27), ShaderKind::Lit, "FinishBlack");
  auto post = Material::Create(Color::Hex(0xE94B3C), ShaderKind::Lit, "FinishPost");
  constexpr int kSquares = 16;
  constexpr float kSquare = 10.4f / kSquares;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < kSquares; ++i) {
      // Squares are 10.4 / 16 = 0.65 wide; the half step gives centres, from -4.875 to 4.875, so
      // the strip spans -5.2 to 5.2.
      const float x = -5.2f + kSquare * (static_cast<float>(i) + 0.5f);
      const float z = (static_cast<float>(row) - 0.5f) * kSquare;
      // Adding the row to the column shifts the colours by one in the second row, which makes the
      // checker pattern.
      Part(w, "Square", &root->transform(), m.box, (i + row) % 2 ? black : white, {x, 0.02f, z},
           {kSquare, 0.02f, kSquare});
    }
  for (int side = -1; side <= 1; side += 2)
    Part(w, "Post", &root->transform(), m.cylinder, post, {5.7f * static_cast<float>(side), 2.4f, 0},
         {0.35f, 2.4f, 0.35f});
  Part(w, "Banner", &root->transform(), m.box, post, {0, 4.9f, 0}, {11.8f, 1.0f, 0.2f});
  // The banner's face is at z -0.1, so the caption floats 0.05 in front of it.
  GameObject* caption = Make(w, "Caption", &root->transform(), {0, 4.9f, -0.15f});
  auto* label = caption->AddComponent<TextLabel>();
  label->SetText("终点");
  label->fontSize = 0.8f;
  label->color = Color::white();
  return root;
}

void RegisterRunnerPrefabs(PrefabRegistry& registry) { registry.Add("FinishLine", BuildFinishLine); }
