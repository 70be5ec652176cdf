#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Text;
class Image;
class ParticleSystem;
class AudioSource;
class AudioClip;
class Transform;
}  // namespace engine

/// The showcase interface's behaviour: the coin counter, the fill bar creeping up, and the
/// button that pays coins with confetti and a click sound.
class ShowcaseHud : public engine::Component {
 public:
  std::string TypeName() const override { return "ShowcaseHud"; }
  int coins = 1250;
  // Parts of other objects of the interface and the scene: weak references, so the HUD carries
  // on (without that part) once one of them is destroyed.
  engine::ComponentRef<engine::Text> coinText;
  engine::ComponentRef<engine::Image> fill;
  engine::ComponentRef<engine::Text> fillText;
  engine::ComponentRef<engine::ParticleSystem> confetti;
  engine::ComponentRef<engine::AudioSource> audio;
  std::shared_ptr<engine::AudioClip> click;
  engine::ComponentRef<engine::Transform> spinner;  // the ball in the render-texture preview
  void OnButtonClick();
  void Update() override;
};
