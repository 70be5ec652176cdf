#include "game/track/MovingEnemyController.h"

#include "engine/anim/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "game/track/EnemyController.h"

void MovingEnemyController::OnLevelInit() {
  if (EnemyController* e = enemyController.Get()) e->OnLevelInit();
  // Each slider starts at its own point of the cycle, so a row of them never moves in step.
  offset_ = engine::Random::Range(0.0f, 1.0f);
  if (auto* a = GetComponent<engine::Animator>()) {
    a->SetFloat("OffSet", offset_);
    a->Play(isLeft ? "MoveLeft" : "MoveRight", 0, offset_);
  }
}

void MovingEnemyController::OnLevelRefresh() {
  if (EnemyController* e = enemyController.Get()) e->OnLevelRefresh();
}
