/*
 * Handles a contact with one gate of a pair. The first contact switches the gate's own trigger
 * off, shows the amount and has the GateController close the pair; the sign of powerAmount then
 * picks the penalty or the reward path. A level refresh turns the trigger back on and hides the
 * confetti for the next run.
 */
#include "game/track/GateCollisionController.h"

#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "game/track/GateController.h"
#include "game/track/TrackCalls.h"
#include "game/track/TrackLayers.h"

namespace {
void HideConfetti(const engine::ObjectRef& confetti) {
  if (engine::GameObject* c = confetti.Get()) c->SetActive(false);
}
engine::Collider* OwnTrigger(const engine::GameObject& g) {
  for (engine::Collider* c : g.GetComponents<engine::Collider>())
    if (c->isTrigger()) return c;
  return nullptr;
}
}  // namespace

void GateCollisionController::OnLevelInit() {
  HideConfetti(collisionConfetti);
  m_Collider = OwnTrigger(gameObject());
}

void GateCollisionController::OnLevelRefresh() {
  HideConfetti(collisionConfetti);
  if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(true);
}

void GateCollisionController::SetGateVaribles(std::string name) {
  if (engine::TextLabel* t = gateText.Get()) t->SetText(std::move(name));
}

void GateCollisionController::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() == kRagdollLayer) return;
  // A gate already closed by the other one (same step) gives no second reaction.
  if (!gameObject().activeInHierarchy()) return;
  // The trigger's enabled flag doubles as a one-shot latch that holds until OnLevelRefresh. If no
  // trigger was found at init, only the activity check above stops a repeat.
  if (engine::Collider* c = m_Collider.Get()) {
    if (!c->enabled()) return;
    c->SetEnabled(false);
  }
  TrackCalls::ShowAmount(powerAmount);
  if (engine::Trace::On()) {
    const engine::TextLabel* label = gateText.Get();
    engine::Trace::Event("gate")
        .Str("choice", powerAmount < 0 ? "wrong" : "right")
        .Str("label", label ? std::string_view(label->text()) : std::string_view())
        .Int("amount", powerAmount);
  }
  if (GateController* owner = gateController.Get()) owner->CloseGates();
  // Zero counts as right: -10 is passed to AddPower as a loss of 10 and returns, while 0 goes on
  // to the reward path.
  if (powerAmount < 0) {
    TrackCalls::AddPower(powerAmount, false, "gate");
    TrackCalls::EnemyHitSound();
    TrackCalls::GateHit(false);
    TrackCalls::NegativeFeedback();
    return;
  }
  // NOTE: a right answer lifts the runner to its next step; powerAmount itself is only shown.
  TrackCalls::GateHitEnded(true);
  TrackCalls::GateHit(true);
  TrackCalls::PositiveFeedback();
  if (engine::GameObject* c = collisionConfetti.Get()) c->SetActive(true);
}
