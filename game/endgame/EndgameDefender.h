#pragma once
// The model of an end-game defender: animated while it waits and runs, a ragdoll once it has met
// the runner (dodged or not) or the duel is over. Its own trigger reports the contact to the duel.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/Coroutine.h"
#include "game/endgame/SwipeDir.h"
#include "game/flow/LevelItem.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

class EndgameDefender : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "EndgameDefender"; }

  SwipeDir defenderDir = SwipeDir::Left;                           // the side it comes from (scene-set)
  std::vector<engine::ComponentRef<engine::Rigidbody>> bodyParts;  // the ragdoll (scene-set)
  engine::ComponentRef<engine::Collider> m_Collider;               // its own trigger
  engine::ComponentRef<engine::Animator> m_Animator;
  bool currentRagdoll = false;

  void OnLevelInit() override;
  void OnLevelRefresh() override {}
  /// Ragdoll on: animation and trigger off, bodies dynamic. Off: the reverse, bodies kinematic.
  void SetRagdoll(bool isOpen);

  void OnTriggerEnter(engine::Collider& other) override;
  /// A running defender that no camera sees any more gives up.
  void OnBecameInvisible() override;

 private:
  engine::Coroutine ankleBreakRoutine_;
};
