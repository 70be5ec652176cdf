#pragma once
// A barbell to pick up: good ones add power, bad ones take it. Child 0 is the barbell model and
// child 2 a second visual; child 1 is free for the authored effects.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/LevelItem.h"

namespace engine {
class Collider;
}

class CollectableBarbellController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "CollectableBarbellController"; }

  engine::ComponentRef<engine::Collider> m_Collider;
  engine::ObjectRef collectedParticle;
  bool isBad = false;

  void OnLevelInit() override;
  void OnLevelRefresh() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
