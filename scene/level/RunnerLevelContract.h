#pragma once
#include "engine/scene/Component.h"
#include "game/flow/LevelItem.h"

/// Puts the runner into the level-object contract: the level loader calls the first LevelItem of
/// each constant object, and the runner's own level calls are forwarded from here. Added after
/// the runner's components, so a runner that takes part in the contract itself comes first and
/// this one stays silent.
class RunnerLevelContract : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "RunnerLevelContract"; }
  void OnLevelInit() override;
  void OnLevelRefresh() override;
};
