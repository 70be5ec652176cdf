#pragma once
// On every character model: hands the model's animation events to the runner three levels up.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class ParticleSystem;
}
class CharController;

class SubCharController : public engine::Component {
 public:
  std::string TypeName() const override { return "SubCharController"; }

  engine::ComponentRef<CharController> refCharC;               // found when the model wakes
  engine::ComponentRef<engine::ParticleSystem> starParticles;  // kept for the authored scene; unused

  /// Every event name this component answers (the content check looks for each in the clips).
  static std::vector<std::string_view> HandledEvents();

  void Awake() override;
  void OnAnimationEvent(std::string_view eventName) override;

  // The events by the names the clips call.
  void StartJump();
  void SmashEnded();
  void OnJumpEnded();
  void OpenBallConfetti();
  void DropCharFromHoop();
  void DropedDown();
  void SpinEnded();
  void OnAnimEnded();
  void OnStumbleEnded();
  void OnTriggerAir();
  void BounceBall();
  void OnSmashSoundBall();
  void SetStarParticle(bool isActive);
};
