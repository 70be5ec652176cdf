/*
 * Runs a defender that makes the runner stumble on contact and can change between animation and
 * ragdoll. OnLevelInit must come first: it finds the animator and trigger, measures where the
 * label sits and puts the body under animation. A contact turns the trigger off until
 * OnLevelRefresh. After SetTextFollowHips, Update keeps the label level with the moving hips.
 */
#include "game/track/EnemyController.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/AnimationNames.h"
#include "game/track/TrackCalls.h"
#include "game/track/TrackLayers.h"
#include "sdk/data/DataModel.h"

using KiteSDK::DataModel;

namespace {
engine::Collider* OwnTrigger(const engine::GameObject& g) {
  for (engine::Collider* c : g.GetComponents<engine::Collider>())
    if (c->isTrigger()) return c;
  return nullptr;
}
}  // namespace

void EnemyController::OnLevelInit() {
  m_Animator = GetComponentInChildren<engine::Animator>(true);
  m_Collider = OwnTrigger(gameObject());
  addedAmount = DataModel::NegativeItemPoints().Value();
  if (engine::TextLabel* text = m_Text.Get()) {
    if (!isPotBottom) text->SetText("");
    // The local position serves to put the label back, the world height gap to follow the hips.
    // With the label at 2.1 and the hips at 1.0 the gap is 1.1, so hips that sink to 0.3 bring the
    // label to 1.4.
    textStartPosition = text->transform().localPosition();
    if (engine::Transform* hips = hipsTransformRef.Get())
      hipsTextHeightDifference = text->transform().position().y - hips->position().y;
  }
  if (engine::Animator* a = m_Animator.Get()) {
    a->Play(anim_names::kDefenderIdle);
    if (isMoving) a->Play(anim_names::kDefenderWalk);
  }
  SetRagdoll(false);
}

void EnemyController::OnLevelRefresh() {
  SetRagdoll(false);
  if (engine::TextLabel* text = m_Text.Get()) {
    // Following has to stop as well, or the next Update would overwrite the restored height.
    followhead = false;
    text->transform().SetLocalPosition(textStartPosition);
  }
  if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(true);
}

void EnemyController::Update() {
  if (!followhead) return;
  engine::TextLabel* text = m_Text.Get();
  engine::Transform* hips = hipsTransformRef.Get();
  if (!text || !hips) return;
  engine::Vector3 p = text->transform().position();
  // Only the height follows the hips; x and z stay as they are.
  p.y = hips->position().y + hipsTextHeightDifference;
  text->transform().SetPosition(p);
}

void EnemyController::OnTriggerEnter(engine::Collider& other) {
  if (isPotBottom) return;
  // Its own limbs (and anyone else's falling ragdoll) are no runner.
  if (other.gameObject().layer() == kRagdollLayer || other.transform().IsChildOf(transform())) return;
  engine::Collider* c = m_Collider.Get();
  if (c && !c->enabled()) return;
  if (c) c->SetEnabled(false);
  TrackCalls::EnemyHitSound();
  TrackCalls::Stumble();
  TrackCalls::ShowAmount(addedAmount);
  TrackCalls::AddPower(addedAmount, false);
}

void EnemyController::SetHeadText(const std::string& newText, engine::Color textColor) {
  if (engine::TextLabel* text = m_Text.Get()) {
    text->SetText(newText);
    text->color = textColor;
  }
}

void EnemyController::SetJustColor(engine::Color newTextColor) {
  if (engine::TextLabel* text = m_Text.Get()) text->color = newTextColor;
}

void EnemyController::SetTextFollowHips() { followhead = true; }

// Hands the limbs to physics when open and to the animator when closed, so the two do not drive
// the same bones together.
void EnemyController::SetRagdoll(bool isOpen) {
  if (engine::Animator* a = m_Animator.Get()) a->SetEnabled(!isOpen);
  // Differing sizes mean that no pose has been recorded yet. OnLevelInit's closing call therefore
  // takes the pose before any fall.
  if (bindPose_.size() != bodyParts.size()) {
    // The limbs' rest pose, taken while the animation still owns them, so a defender that fell
    // stands up in one piece at the next level (the clips move only some of the bones).
    bindPose_.clear();
    for (const auto& part : bodyParts) {
      engine::Rigidbody* body = part.Get();
      // A missing body still gets an entry, which keeps each index in step with bodyParts.
      bindPose_.push_back(body ? Pose{body->transform().localPosition(), body->transform().localRotation()} : Pose{});
    }
  }
  for (std::size_t i = 0; i < bodyParts.size(); ++i) {
    engine::Rigidbody* body = bodyParts[i].Get();
    if (!body) continue;
    // ragdoll_ still holds the previous state here, so the pose is restored only after a real
    // fall. Closing a body that is already closed leaves its animated bones alone.
    if (!isOpen && ragdoll_) {
      body->transform().SetLocalPosition(bindPose_[i].position);
      body->transform().SetLocalRotation(bindPose_[i].rotation);
      body->transform().Teleport();
    }
    // Cleared in both directions, so a fall starts from rest and no motion from it is carried into
    // the next one.
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
    body->SetIsKinematic(!isOpen);
  }
  ragdoll_ = isOpen;
}
