#include "game/flow/ItemController.h"

#include "engine/scene/Transform.h"
#include "game/flow/LevelManager.h"

void ItemController::OnLevelInit() {
  if (LevelManager::instance) bezierPath = LevelManager::instance->currentLevelPath();
  if (!bezierPath) return;
  // The path's own closest-distance query already clamps to its ends.
  const float distance = bezierPath->GetClosestDistanceAlongPath(transform().position());
  transform().SetRotation(bezierPath->GetRotationAtDistance(distance));
}
