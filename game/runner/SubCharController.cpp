#include "game/runner/SubCharController.h"

#include <functional>
#include <unordered_map>

#include "engine/scene/GameObject.h"  // GetComponentInParent is defined with the object
#include "game/flow/GameManager.h"
#include "game/runner/CharController.h"
#include "sdk/sound/SoundManager.h"

namespace {
void PlaySound(KiteSDK::WhichSound s) {
  if (KiteSDK::SoundManager::instance) KiteSDK::SoundManager::instance->Play(s, -1.0f);
}
}  // namespace

void SubCharController::Awake() { refCharC = GetComponentInParent<CharController>(); }

void SubCharController::OnAnimationEvent(std::string_view eventName) {
  using Handler = void (SubCharController::*)();
  static const std::unordered_map<std::string_view, Handler> handlers{
      {"StartJump", &SubCharController::StartJump},
      {"SmashEnded", &SubCharController::SmashEnded},
      {"OnJumpEnded", &SubCharController::OnJumpEnded},
      {"OpenBallConfetti", &SubCharController::OpenBallConfetti},
      {"DropCharFromHoop", &SubCharController::DropCharFromHoop},
      {"DropedDown", &SubCharController::DropedDown},
      {"SpinEnded", &SubCharController::SpinEnded},
      {"OnAnimEnded", &SubCharController::OnAnimEnded},
      {"OnStumbleEnded", &SubCharController::OnStumbleEnded},
      {"OnTriggerAir", &SubCharController::OnTriggerAir},
      {"BounceBall", &SubCharController::BounceBall},
      {"OnSmashSoundBall", &SubCharController::OnSmashSoundBall},
  };
  auto it = handlers.find(eventName);
  if (it != handlers.end()) (this->*(it->second))();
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
void SubCharController::SpinEnded() {
  if (CharController* c = refCharC.Get()) c->Out_SetAnimation();
}
void SubCharController::OnAnimEnded() {
  if (CharController* c = refCharC.Get()) c->Out_SetAnimation();
}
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
