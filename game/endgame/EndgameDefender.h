#pragma once
// The model of an end-game defender: animated while it waits and runs, a ragdoll once it has met
// the runner (dodged or not) or the duel is over. Its own trigger reports the contact to the duel.
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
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
  /// A limb's local pose.
  struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  /// Takes the limbs' rest pose once, while the animation still owns them.
  void KeepRestPose();

  engine::Coroutine ankleBreakRoutine_;
  // NOTE: the clips move only some bones, so a fallen defender's limbs are put back from here
  // when it stands up again, or it would start the next level in pieces.
  std::vector<Pose> restPose_;
};
