#pragma once
// One gate of a choice gate pair. The bad one costs power; the other one lifts the runner to the
// start of its next power step. Either way the pair closes, so only the first gate touched counts.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/LevelItem.h"

namespace engine {
class Collider;
}

class CPIGateController;

class CPIGateCollision : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "CPIGateCollision"; }

  std::int32_t powerAmount = 0;  // shown in the pop-up counter when this gate is taken
  engine::ObjectRef collisionConfetti;
  engine::ComponentRef<CPIGateController> gateController;
  bool isBad = false;

  void OnLevelInit() override;
  void OnLevelRefresh() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
