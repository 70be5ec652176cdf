/*
 * Arms one defender in OnLevelInit, wakes it in OnTriggerEnter and drives it in FixedUpdate while
 * isMoving is set. The component and its trigger sit on the parent and only the first child is
 * moved, so the wake-up volume stays at its post. After StopMovement the defender needs another
 * OnLevelInit before a trigger can wake it.
 */
#include "game/endgame/EndGameEnemyMovePlayer.h"

#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/endgame/EndgameDefender.h"
#include "game/runner/AnimationNames.h"
#include "game/runner/CharController.h"
#include "game/ui/FeedbackManager.h"

namespace {
// Gives the first trigger among the object's colliders, or null, in which case OnTriggerEnter does
// nothing.
engine::Collider* OwnTrigger(const engine::GameObject& g) {
  for (engine::Collider* c : g.GetComponents<engine::Collider>())
    if (c->isTrigger()) return c;
  return nullptr;
}
}  // namespace

void EndGameEnemyMovePlayer::OnLevelInit() {
  isMoving = false;
  engine::Transform* child = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  childObj = child;
  m_Collider = OwnTrigger(gameObject());
  if (engine::Collider* trigger = m_Collider.Get()) trigger->SetEnabled(true);
  if (!child) return;
  m_Defender = child->gameObject().GetComponentInChildren<EndgameDefender>(true);
  childAnimator = child->gameObject().GetComponentInChildren<engine::Animator>(true);
  if (EndgameDefender* model = m_Defender.Get()) model->OnLevelInit();
  // Undoes the last run, which left the child wherever it stopped.
  child->SetLocalPosition(engine::Vector3::zero());
  child->SetLocalRotation(engine::Quaternion::Euler({0.0f, 180.0f, 0.0f}));
  child->Teleport();
  if (EndgameDefender* model = m_Defender.Get()) model->SetRagdoll(false);
  if (engine::Animator* anim = childAnimator.Get()) anim->Play(anim_names::kEndGameDefenderIdle);
  CharController* runner = CharController::Instance;
  // Null without a runner or a child under it; FixedUpdate then leaves the defender in place.
  moveObject = runner && runner->transform().childCount() > 0 ? runner->transform().GetChild(0) : nullptr;
}

void EndGameEnemyMovePlayer::MoveTowardsChar() {
  isMoving = true;
  if (FeedbackManager* feedback = FeedbackManager::instance) feedback->GiveFeedback(FeedbackManager::Feedback::Oley);
  if (engine::Animator* anim = childAnimator.Get()) anim->Play(anim_names::kEndGameDefenderRun);
}

void EndGameEnemyMovePlayer::StopMovement() {
  isMoving = false;
  if (engine::Collider* trigger = m_Collider.Get()) trigger->SetEnabled(false);
  if (EndgameDefender* model = m_Defender.Get()) model->SetRagdoll(true);
}

void EndGameEnemyMovePlayer::FixedUpdate() {
  if (!isMoving) return;
  engine::Transform* self = childObj.Get();
  engine::Transform* target = moveObject.Get();
  if (!self || !target) return;
  const engine::Vector3 toTarget = target->position() - self->position();
  // Closer than 0.0001 units there is no usable direction to normalize or to face.
  if (toTarget.SqrMagnitude() < 1e-8f) return;
  const engine::Vector3 dir = toTarget.Normalized();
  self->SetPosition(self->position() + dir * moveSpeed * engine::Time::deltaTime());
  self->SetRotation(engine::Quaternion::LookRotation(dir, engine::Vector3::up()));
}

void EndGameEnemyMovePlayer::OnTriggerEnter(engine::Collider& /*other*/) {
  engine::Collider* trigger = m_Collider.Get();
  if (!trigger || !trigger->enabled()) return;
  MoveTowardsChar();
  // One wake-up per arming: whatever enters later finds the trigger disabled and does not restart
  // the run animation or the feedback.
  trigger->SetEnabled(false);
}
