/*
 * Decides what happens when the runner touches one gate of a pair. A Player contact shows this
 * gate's amount, then a bad gate takes power and reports a miss, while a good one reports a hit
 * and shows the confetti. Finally the owner closes the pair.
 */
#include "game/track/CPIGateCollision.h"

#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/track/CPIGateController.h"
#include "game/track/TrackCalls.h"
#include "sdk/data/DataModel.h"

using KiteSDK::DataModel;

namespace {
void HideConfetti(const engine::ObjectRef& confetti) {
  if (engine::GameObject* c = confetti.Get()) c->SetActive(false);
}
}  // namespace

void CPIGateCollision::OnLevelInit() { HideConfetti(collisionConfetti); }

void CPIGateCollision::OnLevelRefresh() { HideConfetti(collisionConfetti); }

void CPIGateCollision::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Once the pair has decided, this gate is hidden; a contact reported in the same step as the
  // other gate's must not count twice.
  if (!gameObject().activeInHierarchy()) return;
  TrackCalls::ShowAmount(powerAmount);
  if (engine::Trace::On())
    engine::Trace::Event("quiz").Str("choice", isBad ? "wrong" : "right").Str("gate", gameObject().name());
  if (isBad) {
    // The power taken comes from the data model; powerAmount feeds only the counter shown above.
    TrackCalls::AddPower(DataModel::QuestionNegativePoints().Value(), false, "quiz");
    TrackCalls::EnemyHitSound();
    TrackCalls::GateHit(false);
    TrackCalls::NegativeFeedback();
  } else {
    TrackCalls::GateHitEnded(true);
    TrackCalls::GateHit(true);
    TrackCalls::PositiveFeedback();
    if (engine::GameObject* c = collisionConfetti.Get()) c->SetActive(true);
  }
  // This deactivates both gates, which is what lets the activeInHierarchy test above turn away a
  // second contact.
  if (CPIGateController* owner = gateController.Get()) owner->SetGateStatus(false);
}
