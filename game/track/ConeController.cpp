/*
 * Makes the runner stumble and applies the negative item points when a cone is touched.
 * OnLevelInit finds the trigger, which is switched off by a hit and on again by OnLevelRefresh.
 */
#include "game/track/ConeController.h"

#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/track/TrackCalls.h"
#include "game/track/TrackLayers.h"
#include "sdk/data/DataModel.h"

using KiteSDK::DataModel;

void ConeController::OnLevelInit() {
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>())
    if (c->isTrigger()) {
      // The first trigger is taken; a solid collider on the same object is passed over and stays
      // enabled after a hit.
      m_Collider = c;
      break;
    }
}

void ConeController::OnLevelRefresh() {
  if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(true);
}

void ConeController::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() == kRagdollLayer) return;
  engine::Collider* c = m_Collider.Get();
  if (c && !c->enabled()) return;
  if (c) c->SetEnabled(false);
  const int amount = DataModel::NegativeItemPoints().Value();
  TrackCalls::ShowAmount(amount);
  TrackCalls::Stumble();
  if (engine::Trace::On()) engine::Trace::Event("hit").Str("item", "cone").Int("amount", amount);
  TrackCalls::AddPower(amount, true, "cone");
}
