/*
 * Keeps the list of registered animators and advances them once a frame. Animator and system point
 * at each other, so whichever goes first clears the link. Clip samples sit in one shared array,
 * addressed by index.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"

namespace engine {

AnimationSystem::~AnimationSystem() {
  for (Animator* a : animators_)
    if (a) a->system_ = nullptr;
}

void AnimationSystem::Add(Animator& a) {
  if (a.system_) return;
  a.system_ = this;
  animators_.push_back(&a);
}

// During AfterUpdate the entry is just nulled, since erasing would shift the animators still to be
// visited; the loop's end sweeps the nulls out.
void AnimationSystem::Remove(Animator& a) {
  std::replace(animators_.begin(), animators_.end(), &a, static_cast<Animator*>(nullptr));
  a.system_ = nullptr;
  if (!updating_) animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

// A new clip's block starts at the current end: after a clip with 3 curves, the next starts at 3.
std::uint32_t AnimationSystem::SamplesOf(const std::shared_ptr<const AnimationClip>& clip) {
  auto [it, added] = clips_.try_emplace(clip.get(), clip, static_cast<std::uint32_t>(samples_.size()));
  if (added) samples_.resize(samples_.size() + clip->curves.size());
  return it->second.second;
}

std::size_t AnimationSystem::AnimatorCount() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::AfterUpdate() {
  const float dt = Time::deltaTime();
  updating_ = true;
  // Animators made by an event handler start with the next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (a && a->isActiveAndEnabled()) a->Advance(dt);
  }
  updating_ = false;
  animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

}  // namespace engine
