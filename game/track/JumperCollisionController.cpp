/*
 * Arms a jump pad when it is enabled and resets it when disabled. Enabling caches the trigger and
 * the arc points, hides the pickups and readies the hoop; a contact reveals the pickups and passes
 * the cached arc to the runner. Disabling re-enables the trigger and refreshes the pickups for the
 * next use.
 */
#include "game/track/JumperCollisionController.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/LevelItem.h"
#include "game/runner/BezierRoute.h"
#include "game/track/TrackCalls.h"
#include "game/track/TrackLayers.h"

namespace {

engine::Collider* FirstTrigger(const engine::GameObject& g) {
  for (engine::Collider* c : g.GetComponents<engine::Collider>())
    if (c->isTrigger()) return c;
  return nullptr;
}

// Visits direct children only, so a level item nested deeper is not reached. An unset holder is
// skipped.
template <class F>
void ForEachLevelItemChild(const engine::ObjectRef& holder, F&& f) {
  engine::GameObject* h = holder.Get();
  if (!h) return;
  for (engine::Transform* child : h->transform().children())
    for (LevelItem* item : child->gameObject().GetComponents<LevelItem>()) f(*item);
}

}  // namespace

void JumperCollisionController::OnEnable() {
  m_Collider = FirstTrigger(gameObject());
  if (BezierRoute* route = bezierRoute.Get()) bezierRoutePoints = route->GetMovePointsArray();
  // The size check guards front() and back() on an empty list. Points (0,0,0), (0,3,4), (0,0,8)
  // give 8, not the path's 10.
  dist = bezierRoutePoints.size() >= 2 ? engine::Vector3::Distance(bezierRoutePoints.front(), bezierRoutePoints.back())
                                       : 0.0f;
  if (engine::GameObject* h = itemHolder.Get()) h->SetActive(false);
  if (engine::GameObject* h = hoop.Get()) {
    h->SetActive(true);
    if (engine::Collider* t = FirstTrigger(*h)) t->SetEnabled(true);
    // NOTE: the hoop at the end of the arc is no level item of the level (it is below the pad),
    // so the pad re-arms it here: after last run's dunk its defender lies ragdolled and its ball
    // is out.
    for (LevelItem* item : h->GetComponents<LevelItem>()) item->OnLevelRefresh();
  }
  ForEachLevelItemChild(itemHolder, [](LevelItem& item) { item.OnLevelInit(); });
}

void JumperCollisionController::OnDisable() {
  // A contact turned the trigger off and OnEnable only looks it up, so without this the pad would
  // stay dead when shown again.
  if (engine::Collider* c = m_Collider.Get()) c->SetEnabled(true);
  if (engine::GameObject* h = itemHolder.Get()) h->SetActive(false);
  ForEachLevelItemChild(itemHolder, [](LevelItem& item) { item.OnLevelRefresh(); });
}

void JumperCollisionController::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() == kRagdollLayer) return;
  engine::Collider* c = m_Collider.Get();
  if (c && !c->enabled()) return;
  if (c) c->SetEnabled(false);
  if (engine::GameObject* h = itemHolder.Get()) h->SetActive(true);
  TrackCalls::JumpPointHit(bezierRoutePoints, dist);
}
