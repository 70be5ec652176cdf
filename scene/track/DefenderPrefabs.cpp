/*
 * Assembles defenders under a fresh root, both kinds sharing the Defender helper; the sliding kind
 * adds an animated layer between root and body.
 */
#include "scene/track/DefenderPrefabs.h"

#include "engine/anim/Animator.h"
#include "game/track/EnemyController.h"
#include "game/track/MovingEnemyController.h"

using namespace engine;

namespace track_prefab {

GameObject* BuildDefender(World& w, const TrackKit& kit, Transform* parent, bool isMoving) {
  GameObject* root = Make(w, isMoving ? "MovingDefender" : "Defender", parent, {});
  EnemyController* enemy = Defender(w, kit, root, kDefenderJersey, false, 0.5f);
  enemy->isMoving = isMoving;
  return root;
}

GameObject* BuildSlidingDefender(World& w, const TrackKit& kit, Transform* parent, bool isLeft) {
  GameObject* root = Make(w, "SlidingDefender", parent, {});
  auto* mover = root->AddComponent<MovingEnemyController>();
  mover->isLeft = isLeft;
  root->AddComponent<Animator>()->SetController(kit.slideController);
  // Sits at zero offset, so the slide starts from wherever the root is placed.
  GameObject* slide = Make(w, "Slide", &root->transform(), {});
  // The mover is on the root but the body is built on the child, so they are linked here.
  mover->enemyController = Defender(w, kit, slide, Color::Hex(0xF08A24), false, 0.5f);
  return root;
}

}  // namespace track_prefab
