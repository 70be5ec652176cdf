#include "game/track/MovingEnemyController.h"

#include "engine/anim/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "game/runner/AnimationNames.h"
#include "game/track/EnemyController.h"

void MovingEnemyController::OnLevelInit() {
  if (EnemyController* e = enemyController.Get()) e->OnLevelInit();
  // Each slider starts at its own point of the cycle, so a row of them never moves in step.
  offset_ = engine::Random::Range(0.0f, 1.0f);
  if (auto* a = GetComponent<engine::Animator>()) {
    a->SetFloat(anim_names::kOffSet, offset_);
    a->Play(isLeft ? anim_names::kMoveLeft : anim_names::kMoveRight, 0, offset_);
  }
}

void MovingEnemyController::OnLevelRefresh() {
  if (EnemyController* e = enemyController.Get()) e->OnLevelRefresh();
}
