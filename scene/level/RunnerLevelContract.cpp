/*
 * Forwards both level calls to the CharController on the same object, doing nothing when there is
 * none.
 */
#include "scene/level/RunnerLevelContract.h"

#include "engine/scene/GameObject.h"
#include "game/runner/CharController.h"

void RunnerLevelContract::OnLevelInit() {
  if (auto* runner = GetComponent<CharController>()) runner->OnLevelInit();
}

void RunnerLevelContract::OnLevelRefresh() {
  if (auto* runner = GetComponent<CharController>()) runner->OnLevelRefresh();
}
