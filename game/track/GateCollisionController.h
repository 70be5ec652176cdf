#pragma once
// One gate of a quiz gate pair. A negative amount marks the wrong answer and is its penalty; zero
// or more is a right answer, which lifts the runner to the start of its next power step.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/LevelItem.h"

namespace engine {
class Collider;
class TextLabel;
}  // namespace engine

class GateController;

class GateCollisionController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "GateCollisionController"; }

  engine::ComponentRef<GateController> gateController;
  engine::ObjectRef collisionConfetti;
  engine::ComponentRef<engine::TextLabel> gateText;
  std::int32_t powerAmount = 0;
  engine::ComponentRef<engine::Collider> m_Collider;  // found at OnLevelInit

  void OnLevelInit() override;
  void OnLevelRefresh() override;
  void SetGateVaribles(std::string name);
  void OnTriggerEnter(engine::Collider& other) override;
};
