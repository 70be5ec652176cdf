#pragma once
#include <memory>

#include "engine/scene/Component.h"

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
  engine::Text* coinText = nullptr;
  engine::Image* fill = nullptr;
  engine::Text* fillText = nullptr;
  engine::ParticleSystem* confetti = nullptr;
  engine::AudioSource* audio = nullptr;
  std::shared_ptr<engine::AudioClip> click;
  engine::Transform* spinner = nullptr;  // the ball in the render-texture preview
  void OnButtonClick();
  void Update() override;
};
