/*
 * Turns the named events in a character model's clips into calls on the CharController above it.
 * Awake looks the runner up once and keeps the reference; OnAnimationEvent then searches a
 * constant table for the event name and runs the member function paired with it. The handlers
 * either forward to the runner, doing nothing when the reference is empty, or play a sound, which
 * needs no runner.
 */
#include "game/runner/SubCharController.h"

#include <array>

#include "engine/scene/GameObject.h"  // GetComponentInParent is defined with the object
#include "game/flow/GameManager.h"
#include "game/runner/AnimationNames.h"
#include "game/runner/CharController.h"
#include "sdk/sound/SoundManager.h"

namespace {
// With no sound manager the request is dropped, so a model can still animate where sound was never
// set up.
void PlaySound(KiteSDK::WhichSound s) {
  if (KiteSDK::SoundManager::instance) KiteSDK::SoundManager::instance->Play(s, -1.0f);
}
}  // namespace

void SubCharController::Awake() { refCharC = GetComponentInParent<CharController>(); }

namespace {
using Handler = void (SubCharController::*)();
struct EventHandler {
  std::string_view event;
  Handler handler;
};
using namespace anim_names;
// HandledEvents and OnAnimationEvent both read this table, so one new entry is reported and
// dispatched alike. A handler without an entry is never reached through OnAnimationEvent.
constexpr std::array kHandlers{
    EventHandler{kStartJump, &SubCharController::StartJump},
    EventHandler{kSmashEnded, &SubCharController::SmashEnded},
    EventHandler{kOnJumpEnded, &SubCharController::OnJumpEnded},
    EventHandler{kOpenBallConfetti, &SubCharController::OpenBallConfetti},
    EventHandler{kDropCharFromHoop, &SubCharController::DropCharFromHoop},
    EventHandler{kDropedDown, &SubCharController::DropedDown},
    EventHandler{kSpinEnded, &SubCharController::SpinEnded},
    EventHandler{kOnAnimEnded, &SubCharController::OnAnimEnded},
    EventHandler{kOnStumbleEnded, &SubCharController::OnStumbleEnded},
    EventHandler{kOnTriggerAir, &SubCharController::OnTriggerAir},
    EventHandler{kBounceBall, &SubCharController::BounceBall},
    EventHandler{kOnSmashSoundBall, &SubCharController::OnSmashSoundBall},
};
}  // namespace

std::vector<std::string_view> SubCharController::HandledEvents() {
  std::vector<std::string_view> out;
  for (const EventHandler& h : kHandlers) out.push_back(h.event);
  return out;
}

// Compares the name with the table from the top and runs the first match, so a second entry with
// the same name would have no effect.
void SubCharController::OnAnimationEvent(std::string_view eventName) {
  for (const EventHandler& h : kHandlers)
    if (h.event == eventName) return (this->*(h.handler))();
  // Other events (SetStarParticle among them) belong to other components of the model.
}

void SubCharController::StartJump() {
  if (CharController* c = refCharC.Get()) c->OnJumpToHoop();
}
void SubCharController::SmashEnded() {
  if (CharController* c = refCharC.Get()) c->OnSmashEnded();
}
void SubCharController::OnJumpEnded() {
  if (CharController* c = refCharC.Get()) c->OnJumpAnimEnded();
}
void SubCharController::OpenBallConfetti() {
  if (CharController* c = refCharC.Get()) c->OpenBasketBallNConfetti();
}
void SubCharController::DropCharFromHoop() {
  if (CharController* c = refCharC.Get()) c->DropCharFromHoop();
}
void SubCharController::DropedDown() {
  if (CharController* c = refCharC.Get()) c->OnDropEnded();
}
// Ends in the same runner call as OnAnimEnded, so a change to Out_SetAnimation is felt by both
// events.
void SubCharController::SpinEnded() {
  if (CharController* c = refCharC.Get()) c->Out_SetAnimation();
}
void SubCharController::OnAnimEnded() {
  if (CharController* c = refCharC.Get()) c->Out_SetAnimation();
}
// The game state is read after StumbleEnded has returned, so a change of state made during that
// call is taken into account as well. Outside Play the runner goes on to SetFall.
void SubCharController::OnStumbleEnded() {
  CharController* c = refCharC.Get();
  if (!c) return;
  c->StumbleEnded();
  if (GameManager::gameState != GameStates::Play) c->SetFall();
}
void SubCharController::OnTriggerAir() {
  if (CharController* c = refCharC.Get()) c->TriggerAirAnim();
}
void SubCharController::BounceBall() { PlaySound(KiteSDK::WhichSound::Bounce); }
void SubCharController::OnSmashSoundBall() { PlaySound(KiteSDK::WhichSound::Dunk_Full); }
void SubCharController::SetStarParticle(bool /*isActive*/) {}
