/*
 * Sets the bar each frame to step / duration, clamped to 0..1; a duration of 0 or less shows it
 * full.
 */
#include "scene/level/SplashBar.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "game/flow/SplashScreenController.h"

void SplashBar::Update() {
  SplashScreenController* s = splash.Get();
  if (!s) return;
  if (engine::Image* bar = s->progressBar.Get())
    bar->SetFillAmount(s->duration > 0.0f ? engine::Mathf::Clamp01(s->step / s->duration) : 1.0f);
}
