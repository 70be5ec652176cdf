/*
 * Builds two roadside objects, a ball pyramid with a video screen and a turning key. Both keep the
 * trigger on the root and hang the visible parts below it, so the parts can move or change without
 * shifting the trigger.
 */
#include "scene/track/StackAndKeyPrefabs.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel.h"
#include "game/runner/AddStackController.h"
#include "scene/prefabs/Basketball.h"
#include "scene/track/Spinner.h"

using namespace engine;

namespace track_prefab {

GameObject* BuildVideoStack(World& w, const TrackKit& kit, Transform* parent) {
  const Meshes& m = kit.m;
  GameObject* root = Make(w, "VideoStack", parent, {});
  root->AddComponent<AddStackController>();
  // Covers z -1.3 to -0.3, in front of the balls at 0.4, so the runner touches it before reaching
  // them.
  TriggerBox(root, {4.0f, 3.0f, 1.0f}, {0, 1.5f, -0.8f});
  Transform* t = &root->transform();
  // Ten balls in a pyramid of 4, 3, 2, 1.
  const float d = 0.62f;
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < 4 - row; ++i) {
      // Centres each row on x 0: the bottom row sits at -0.93, -0.31, 0.31 and 0.93, the single
      // top ball at 0. Each row is thus shifted half a step against the one below, and rising 0.86
      // of a step (0.53) keeps touching balls about 0.62 apart.
      const float x = (static_cast<float>(i) - static_cast<float>(3 - row) * 0.5f) * d;
      prefab::Basketball(w, m, t, {x, 0.31f + static_cast<float>(row) * d * 0.86f, 0.4f}, 0.6f);
    }
  Part(w, "Screen", t, m.box, kit.videoPanel, {0, 3.2f, 0.3f}, {2.6f, 1.5f, 0.12f});
  Part(w, "Pole", t, m.box, kit.dark, {0, 1.6f, 0.45f}, {0.14f, 3.2f, 0.14f});
  // The play mark: a triangle of three thin boxes reads well enough at track distance.
  GameObject* play = Make(w, "Play", t, {-0.55f, 3.2f, 0.22f});
  // The tilted bars end where the others do: the top one runs from (0, 0.3), the upper end of the
  // side, to the tip at (0.52, 0).
  Part(w, "Side", &play->transform(), m.box, kit.white, {0, 0, 0}, {0.08f, 0.6f, 0.02f});
  Part(w, "Top", &play->transform(), m.box, kit.white, {0.26f, 0.15f, 0}, {0.08f, 0.6f, 0.02f}, {0, 0, 60});
  Part(w, "Bottom", &play->transform(), m.box, kit.white, {0.26f, -0.15f, 0}, {0.08f, 0.6f, 0.02f}, {0, 0, -60});
  // Fixed text, not read from the controller, so keep it in step with the reward.
  Label(w, t, "Caption", {0.45f, 3.2f, 0.2f}, "+2", 0.7f, Color::Hex(0xFFE14D));
  return root;
}

GameObject* BuildKey(World& w, const TrackKit& kit, Transform* parent) {
  const Meshes& m = kit.m;
  GameObject* root = Make(w, "Key", parent, {});
  TriggerBox(root, {1.2f, 2.0f, 1.2f}, {0, 1.0f, 0});
  // A child of its own because Spinner moves what it sits on: it bobs between y 0.98 and 1.22
  // around this height while the trigger stays still.
  GameObject* key = Make(w, "KeySelf", &root->transform(), {0, 1.1f, 0});
  key->AddComponent<Spinner>();
  Transform* k = &key->transform();
  Part(w, "Bow", k, m.torus, kit.keyGold, {0, 0.35f, 0}, {0.7f, 1.4f, 0.7f}, {90, 0, 0});
  Part(w, "Shaft", k, m.box, kit.keyGold, {0, -0.15f, 0}, {0.1f, 0.75f, 0.1f});
  Part(w, "Tooth1", k, m.box, kit.keyGold, {0.1f, -0.42f, 0}, {0.2f, 0.08f, 0.1f});
  Part(w, "Tooth2", k, m.box, kit.keyGold, {0.08f, -0.28f, 0}, {0.16f, 0.08f, 0.1f});
  return root;
}

}  // namespace track_prefab
