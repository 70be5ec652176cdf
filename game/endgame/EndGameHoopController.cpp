#include "game/endgame/EndGameHoopController.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/endgame/EndGameEnemyMovePlayer.h"
#include "game/track/HoopController.h"

namespace {
// The multiplier states are "X1" .. "X9"; the runner sends 2 x its power step (0 .. 8).
constexpr int kStateCount = 9;
// Where each station keeps its defender mover among its children.
constexpr int kMoverChild = 3;
}  // namespace

std::string EndGameHoopController::StateForCounter(int counter) {
  if (counter < 0 || counter >= kStateCount) return "";
  return "X" + std::to_string(counter + 1);
}

void EndGameHoopController::ResetComponent() {
  if (engine::Animator* group = m_Animator.Get()) group->Play("Idle");
  if (engine::Animator* door = doorAnimator.Get()) door->Play("Idle");
  // NOTE: one group serves every level and is none of a level's own objects, so the level load
  // reaches neither its hoops nor its defenders; both are put back here, hoops first as at the
  // finish. The last duel's dunked ball would otherwise still roll on the court, moved along with
  // the group, and wake the defender whose post it lies at as soon as that defender is re-armed:
  // the defender then runs down the track, through the other hoops' triggers, and each one it
  // crosses sends the runner to the finish.
  for (auto& hoop : hoops)
    if (HoopController* h = hoop.Get()) h->OnLevelInit();
  for (auto& enemy : enemys)
    if (EndGameEnemyMovePlayer* e = enemy.Get()) e->OnLevelInit();
}

void EndGameHoopController::OpenState(int counter) {
  for (auto& hoop : hoops)
    if (HoopController* h = hoop.Get()) h->OnLevelInit();
  for (auto& enemy : enemys)
    if (EndGameEnemyMovePlayer* e = enemy.Get()) e->OnLevelInit();
  if (engine::Animator* door = doorAnimator.Get()) door->Play("Open");
  const std::string state = StateForCounter(counter);
  if (state.empty()) return;
  if (engine::Animator* group = m_Animator.Get()) group->Play(state);
}

void EndGameHoopController::RagdollEnemys() {
  for (auto& enemy : enemys)
    if (EndGameEnemyMovePlayer* e = enemy.Get()) e->StopMovement();
}

void EndGameHoopController::InitEnemys() {
  enemys.clear();
  if (hoops.empty()) return;
  enemys.resize(hoops.size() - 1);
  for (std::size_t i = 0; i + 1 < hoops.size(); ++i) {
    HoopController* hoop = hoops[i].Get();
    if (!hoop) continue;
    engine::Transform* station = hoop->transform().parent();
    if (!station || station->childCount() <= kMoverChild) continue;
    enemys[i] = station->GetChild(kMoverChild)->gameObject().GetComponent<EndGameEnemyMovePlayer>();
  }
}
