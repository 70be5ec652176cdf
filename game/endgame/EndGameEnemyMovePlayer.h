#pragma once
// The mover of one end-game defender: a wake-up trigger on the finish path. When something enters
// it the defender (its first child) starts running straight at the runner, and keeps going until
// it touches the runner, the duel ends, or it runs out of every camera's view.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "game/flow/LevelItem.h"

namespace engine {
class Animator;
class Collider;
class Transform;
}  // namespace engine

class EndgameDefender;

class EndGameEnemyMovePlayer : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "EndGameEnemyMovePlayer"; }

  bool isMoving = false;                                 // running at the runner
  float moveSpeed = 7.0f;                                // units per second (scene-set)
  engine::ComponentRef<engine::Transform> childObj;      // the defender model (first child)
  engine::ComponentRef<engine::Transform> moveObject;    // what it runs at: the runner root's first child
  engine::ComponentRef<engine::Animator> childAnimator;  // "Idle", "Run"
  engine::ComponentRef<EndgameDefender> m_Defender;
  engine::ComponentRef<engine::Collider> m_Collider;  // the wake-up trigger

  void OnLevelInit() override;
  void OnLevelRefresh() override {}
  void MoveTowardsChar();
  void StopMovement();

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
