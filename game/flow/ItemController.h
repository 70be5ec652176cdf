#pragma once
#include <memory>

#include "engine/path/BezierPath.h"
#include "engine/scene/Component.h"
#include "game/flow/LevelItem.h"

/// Turns a track object to face along the level's track path at the point nearest to it, so
/// authored objects need no hand-set rotation on a curve.
class ItemController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "ItemController"; }
  std::shared_ptr<const engine::BezierPath> bezierPath;  // the current level's, set at OnLevelInit

  void OnLevelInit() override;
  void OnLevelRefresh() override {}
};
