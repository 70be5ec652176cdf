#include "scene/characters/CelebrationPreview.h"

#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/runner/CelebrationJumps.h"

std::string CelebrationPreview::StateName() const {
  return std::string(AnimationStateName(JumpStateOfAnim(celebration)));
}

void CelebrationPreview::OnEnable() { Replay(); }

void CelebrationPreview::Update() {
  if (engine::Time::time() - startedAt_ >= period) Replay();
}

void CelebrationPreview::Replay() {
  startedAt_ = engine::Time::time();
  const std::string state = StateName();
  if (auto* a = GetComponent<engine::Animator>(); a && !state.empty() && state != "IDLE") a->Play(state, -1, 0.0f);
}
