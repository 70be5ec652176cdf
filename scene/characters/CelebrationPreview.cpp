/*
 * Starts the animator state picked by an index whenever the component is enabled; an index out of
 * range gives an empty name, and then nothing is played.
 */
#include "scene/characters/CelebrationPreview.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/runner/AnimationNames.h"

std::string CelebrationPreview::StateName() const {
  if (celebration < 0 || celebration >= static_cast<int>(anim_names::kCelebrations.size())) return "";
  return std::string(anim_names::kCelebrations[static_cast<std::size_t>(celebration)]);
}

void CelebrationPreview::OnEnable() {
  const std::string state = StateName();
  if (auto* a = GetComponent<engine::Animator>(); a && !state.empty()) a->Play(state, -1, 0.0f);
}
