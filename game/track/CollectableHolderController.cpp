/*
 * Passes the level calls on to the balls among its direct children, giving each its own type at
 * init.
 */
#include "game/track/CollectableHolderController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/track/CollectableController.h"

void CollectableHolderController::OnLevelInit() {
  for (engine::Transform* child : transform().children()) {
    auto* ball = child->gameObject().GetComponent<CollectableController>();
    if (!ball) continue;  // decoration between the balls
    // Must come before OnLevelInit, which reads the type to choose the ball's look.
    ball->type = collectablesType;
    ball->OnLevelInit();
  }
}

void CollectableHolderController::OnLevelRefresh() {
  for (engine::Transform* child : transform().children())
    if (auto* ball = child->gameObject().GetComponent<CollectableController>()) ball->OnLevelRefresh();
}
