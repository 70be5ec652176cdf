/*
 * Switches a defender between an animated body and a physics ragdoll, and answers the player's
 * contact with a fall, sometimes a caption request, and a report to the duel. OnLevelInit looks up
 * the trigger and animator that SetRagdoll toggles, so it has to run first. The limbs' pose is
 * stored while the defender stands and written back when it gets up, with `currentRagdoll` telling
 * which way a call goes.
 */
#include "game/endgame/EndgameDefender.h"

#include <random>

#include "engine/anim/Animator.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/endgame/EndGameController.h"
#include "game/endgame/EndGameEnemyMovePlayer.h"
#include "game/ui/FeedbackManager.h"
#include "game/utils/Utils.h"

namespace {
engine::Collider* OwnTrigger(const engine::GameObject& g) {
  for (engine::Collider* c : g.GetComponents<engine::Collider>())
    if (c->isTrigger()) return c;
  return nullptr;
}
// How long the ankle-break caption is asked for after a contact; its own cooldown shows it once.
constexpr float kAnkleBreakAsk = 0.5f;
}  // namespace

void EndgameDefender::OnLevelInit() {
  m_Collider = OwnTrigger(gameObject());
  m_Animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  for (auto& part : bodyParts)
    if (engine::Rigidbody* body = part.Get()) {
      body->SetIsKinematic(true);
      body->SetVelocity(engine::Vector3::zero());
      body->SetAngularVelocity(engine::Vector3::zero());
    }
}

void EndgameDefender::KeepRestPose() {
  // Equal sizes mean the pose is already taken. A missing body still gets an empty Pose, so index
  // i names the same limb in both lists.
  if (restPose_.size() == bodyParts.size()) return;
  restPose_.clear();
  for (auto& part : bodyParts) {
    engine::Rigidbody* body = part.Get();
    restPose_.push_back(body ? Pose{body->transform().localPosition(), body->transform().localRotation()} : Pose{});
  }
}

void EndgameDefender::SetRagdoll(bool isOpen) {
  // Has to come before the flag changes and the bodies turn dynamic; during a fall it is skipped,
  // or the fallen pose would be stored as the rest pose.
  if (!currentRagdoll) KeepRestPose();
  if (engine::Animator* anim = m_Animator.Get()) anim->SetEnabled(!isOpen);
  if (engine::Collider* trigger = m_Collider.Get()) trigger->SetEnabled(!isOpen);
  // Read before the flag is overwritten. Switching off a defender that never fell leaves its limbs
  // where they are.
  const bool standingUp = currentRagdoll && !isOpen;
  currentRagdoll = isOpen;
  for (std::size_t i = 0; i < bodyParts.size(); ++i) {
    engine::Rigidbody* body = bodyParts[i].Get();
    if (!body) continue;
    if (standingUp && i < restPose_.size()) {
      body->transform().SetLocalPosition(restPose_[i].position);
      body->transform().SetLocalRotation(restPose_[i].rotation);
      body->transform().Teleport();
    }
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
    body->SetIsKinematic(!isOpen);
  }
}

void EndgameDefender::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  SetRagdoll(true);
  if (engine::Random::Range(0, 2) == 1) {
    Utils::TryStopRoutine(*this, ankleBreakRoutine_);
    ankleBreakRoutine_ =
        StartCoroutine(Utils::RunAfter(&gameObject(), kAnkleBreakAsk,
                                       [] {
                                         if (FeedbackManager* feedback = FeedbackManager::instance)
                                           feedback->GiveFeedback(FeedbackManager::Feedback::AnkleBreak);
                                       },
                                       {}));
  }
  if (engine::Transform* parent = transform().parent())
    if (auto* mover = parent->gameObject().GetComponent<EndGameEnemyMovePlayer>()) mover->StopMovement();
  // The duel hears of the contact last, when the ragdoll is already on and the mover stopped.
  if (EndGameController* duel = EndGameController::Instance) duel->OnEndgameDefenderHit(defenderDir, this);
}

void EndgameDefender::OnBecameInvisible() {
  engine::Transform* parent = transform().parent();
  auto* mover = parent ? parent->gameObject().GetComponent<EndGameEnemyMovePlayer>() : nullptr;
  if (mover && mover->isMoving) mover->StopMovement();
}
