#include "scene/showcase/ShowcaseHud.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

void ShowcaseHud::OnButtonClick() {
  coins += 100;
  if (confetti) confetti->Restart();
  if (audio && click) audio->PlayOneShot(click);
}

void ShowcaseHud::Update() {
  if (coinText) coinText->SetText(std::to_string(coins));
  if (fill) {
    // Creeps from 40% to 100% and starts over, like the unlock bar after won levels.
    float v = 0.4f + std::fmod(Time::time() * 0.08f, 0.6f);
    fill->SetFillAmount(v);
    if (fillText) {
      std::string caption = "%";
      caption += std::to_string(static_cast<int>(std::floor(v * 100.0f)));
      fillText->SetText(caption);
    }
  }
  if (spinner) spinner->Rotate({0, 90.0f * Time::deltaTime(), 0}, true);
}
