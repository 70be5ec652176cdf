/*
 * Plays the stumble directly on the runner's current animator, past the state switcher, so power,
 * lock and the requested state stay unchanged.
 */
#include "game/runner/FailController.h"

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/runner/AnimationNames.h"
#include "game/runner/CharController.h"

void FailController::OnFailHit() {
  CharController* runner = charController.Get();
  if (!runner) return;
  if (engine::Animator* a = runner->GetCurrentAnimator()) a->Play(anim_names::kStumble);
  if (engine::ParticleSystem* p = failParticle.Get()) p->Play();
}
