#pragma once
// A row of balls that all take the holder's type: a BAD holder turns every ball bad, also balls
// authored as good.
#include <string>

#include "engine/scene/Component.h"
#include "game/flow/LevelItem.h"
#include "game/track/CollectableType.h"

class CollectableHolderController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "CollectableHolderController"; }

  CollectableType collectablesType = CollectableType::GOOD;

  void OnLevelInit() override;
  void OnLevelRefresh() override;
};
