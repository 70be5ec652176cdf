/*
 * Ends the movement along the finish path on first contact, disabling its own triggers so that
 * later arrivals set off nothing.
 */
#include "game/endgame/EndGameHoopBehavior.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/endgame/EndGameController.h"

void EndGameHoopBehavior::OnTriggerEnter(engine::Collider& /*other*/) {
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>())
    if (c->isTrigger()) c->SetEnabled(false);
  if (EndGameController* duel = EndGameController::Instance) duel->isActive = false;
}
