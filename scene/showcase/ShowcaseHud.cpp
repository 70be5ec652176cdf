/*
 * Pushes the coin total, bar fill and spinner turn to their objects on each Update, while a click
 * only raises the total and fires the effects, so the new number shows at the next Update.
 */
#include "scene/showcase/ShowcaseHud.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/loop/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

void ShowcaseHud::OnButtonClick() {
  coins += 100;
  if (ParticleSystem* c = confetti.Get()) c->Restart();
  if (AudioSource* a = audio.Get(); a && click) a->PlayOneShot(click);
}

void ShowcaseHud::Update() {
  if (Text* t = coinText.Get()) t->SetText(std::to_string(coins));
  if (Image* f = fill.Get()) {
    // Creeps from 40% to 100% and starts over, like the unlock bar after won levels.
    float v = 0.4f + std::fmod(Time::time() * 0.08f, 0.6f);
    f->SetFillAmount(v);
    if (Text* t = fillText.Get()) {
      std::string caption = "%";
      // Rounds down to whole percent: at 3.2 seconds v is 0.656, shown as "%65".
      caption += std::to_string(static_cast<int>(std::floor(v * 100.0f)));
      t->SetText(caption);
    }
  }
  if (Transform* s = spinner.Get()) s->Rotate({0, 90.0f * Time::deltaTime(), 0}, true);
}
