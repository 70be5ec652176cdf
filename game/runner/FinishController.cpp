#include "game/runner/FinishController.h"

#include "game/runner/CharController.h"

void FinishController::OnTriggerEnter(engine::Collider& /*other*/) {
  CharController* runner = CharController::Instance;
  // NOTE: a runner made of several colliders enters once per collider; the end game starts once.
  if (!runner || runner->runEnded) return;
  runner->ChangePathtoFinal();
}
