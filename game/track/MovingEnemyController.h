#pragma once
// A defender sliding side to side across the track. Each one starts its slide at a random point
// of the cycle so neighbouring defenders move out of step.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "game/flow/LevelItem.h"

namespace engine {
class Animator;
}

class EnemyController;

class MovingEnemyController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "MovingEnemyController"; }

  bool isLeft = false;  // slide starts towards the left
  engine::ComponentRef<EnemyController> enemyController;

  void OnLevelInit() override;
  void OnLevelRefresh() override;

  /// The cycle offset drawn at the last OnLevelInit (0..1).
  float offset() const { return offset_; }

 private:
  float offset_ = 0.0f;
};
