/*
 * Runs one ball that is good or bad according to its type. OnLevelInit chooses the look and idle
 * particles from type, so type has to be set before it is called. On contact the collider goes
 * off, the points for the type are added and the look gives way to the collected effect.
 */
#include "game/track/CollectableController.h"

#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/track/TrackCalls.h"
#include "game/track/TrackLayers.h"
#include "sdk/data/DataModel.h"

using KiteSDK::DataModel;

namespace {
void Show(const engine::ObjectRef& ref, bool active) {
  if (engine::GameObject* g = ref.Get()) g->SetActive(active);
}
}  // namespace

void CollectableController::OnLevelInit() {
  const bool bad = type == CollectableType::BAD;
  Show(badObject, bad);
  Show(badParticleB, bad);
  Show(goodParticleB, !bad);
  Show(goodObject, !bad);
}

void CollectableController::OnLevelRefresh() {
  if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(true);
  Show(badObject, false);
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
  Show(collectedParticle, false);
  Show(badParticle, false);
}

void CollectableController::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() == kRagdollLayer) return;
  engine::Collider* c = m_Collider.Get();
  // A disabled collider means the ball was already taken, so a further contact stops here. This
  // needs m_Collider to be set.
  if (c && !c->enabled()) return;
  if (c) c->SetEnabled(false);
  Show(goodParticleB, false);
  Show(badParticleB, false);
  const int amount =
      type == CollectableType::BAD ? DataModel::NegativeItemPoints().Value() : DataModel::PositiveItemPoints().Value();
  if (engine::Trace::On())
    engine::Trace::Event("pickup")
        .Str("item", "ball")
        .Str("kind", type == CollectableType::BAD ? "BAD" : "GOOD")
        .Int("amount", amount);
  TrackCalls::AddPower(amount, true, "ball");
  TrackCalls::ShowAmount(amount);
  // Child 0 holds both the good and the bad look, so hiding it covers whichever was showing.
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
  Show(collectedParticle, true);
}
