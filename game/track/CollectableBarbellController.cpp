/*
 * Runs a barbell pickup that counts once until a level call arms it again. The collider's enabled
 * flag is the record of that: OnTriggerEnter turns it off before the points are applied, and
 * OnLevelInit and OnLevelRefresh turn it back on.
 */
#include "game/track/CollectableBarbellController.h"

#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/track/TrackCalls.h"
#include "game/track/TrackLayers.h"
#include "sdk/data/DataModel.h"

using KiteSDK::DataModel;

namespace {
// An index past the last child is ignored: with two children, index 2 fails the test and nothing
// is switched.
void ShowChild(engine::Transform& t, int index, bool active) {
  if (index < t.childCount()) t.GetChild(index)->gameObject().SetActive(active);
}
}  // namespace

void CollectableBarbellController::OnLevelInit() {
  if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(true);
  ShowChild(transform(), 0, true);
  ShowChild(transform(), 2, true);
}

void CollectableBarbellController::OnLevelRefresh() {
  if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(true);
  if (engine::GameObject* p = collectedParticle.Get()) p->SetActive(false);
  ShowChild(transform(), 0, true);
}

void CollectableBarbellController::OnTriggerEnter(engine::Collider& other) {
  // Limbs of a fallen ragdoll must not collect the item.
  if (other.gameObject().layer() == kRagdollLayer) return;
  engine::Collider* c = m_Collider.Get();
  if (c && !c->enabled()) return;
  if (c) c->SetEnabled(false);
  // isBad only picks which setting is read; the number then goes unchanged to the counter and to
  // AddPower.
  const int amount = isBad ? DataModel::NegativeItemPoints().Value() : DataModel::PositiveItemPoints().Value();
  TrackCalls::ShowAmount(amount);
  if (engine::Trace::On())
    engine::Trace::Event("pickup").Str("item", "barbell").Str("kind", isBad ? "BAD" : "GOOD").Int("amount", amount);
  TrackCalls::AddPower(amount, true, "barbell");
  ShowChild(transform(), 0, false);
  ShowChild(transform(), 2, false);
  if (engine::GameObject* p = collectedParticle.Get()) p->SetActive(true);
}
