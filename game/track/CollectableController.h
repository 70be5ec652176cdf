#pragma once
// A ball to collect. Good balls add power, bad ones take it; each reacts once per level.
//
// Scene structure (scene/track/BallPrefab): root (CollectableController, trigger, kinematic body)
//   child 0 Look: GoodBall (goodObject), BadBall (badObject), idle effects
//   CollectedFx (collectedParticle), BadFx (badParticle)
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/LevelItem.h"
#include "game/track/CollectableType.h"

namespace engine {
class Collider;
}

class CollectableController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "CollectableController"; }

  CollectableType type = CollectableType::GOOD;  // from the item record or the holder
  engine::ComponentRef<engine::Collider> m_Collider;
  engine::ObjectRef collectedParticle;
  engine::ObjectRef badParticle;
  std::int32_t addedAmount = 0;  // authored, not read
  engine::ObjectRef goodObject, badObject;
  engine::ObjectRef goodParticleB, badParticleB;

  void OnLevelInit() override;
  void OnLevelRefresh() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
