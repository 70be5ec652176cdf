#pragma once
// A traffic cone: the runner stumbles over it and loses power, once per level.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "game/flow/LevelItem.h"

namespace engine {
class Collider;
}

class ConeController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "ConeController"; }

  engine::ComponentRef<engine::Collider> m_Collider;  // found at OnLevelInit

  void OnLevelInit() override;
  void OnLevelRefresh() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
