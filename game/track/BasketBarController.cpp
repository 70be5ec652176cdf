/*
 * Slides a screen bar in and out and controls its fill and colours. The handle cor holds the
 * current slide, and each open or close call that goes ahead stops it first, so two slides do not
 * pull the bar in different directions. FillAmount raises the fill in steps, and GetBasketStatus
 * tells whether it has reached the fever threshold.
 */
#include "game/track/BasketBarController.h"

#include <algorithm>

#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/track/TrackCalls.h"
#include "game/utils/Utils.h"

void BasketBarController::OpenBar() {
  if (!TrackCalls::IsUIActive()) return;
  Utils::TryStopRoutine(*this, cor);
  if (engine::RectTransform* rect = m_RectTransform.Get())
    cor = StartCoroutine(
        Utils::MoveToRectTranform(*rect, {openPos.x, openPos.y, 0}, kSlideTime, 0, nullptr, nullptr, nullptr));
  // Runs straight after the slide is started, so the bar comes in already empty.
  ResetBar();
}

void BasketBarController::CloseBar(bool isReset) {
  Utils::TryStopRoutine(*this, cor);
  engine::RectTransform* rect = m_RectTransform.Get();
  if (!rect) return;
  cor = StartCoroutine(Utils::MoveToRectTranform(
      *rect, {closedPos.x, closedPos.y, 0}, kSlideTime, 0, nullptr,
      [this, isReset] {
        if (isReset) {
          // The fill is emptied for a reset and set to full otherwise, whatever it was before.
          ResetBar();
        } else if (engine::Image* img = frontImage.Get()) {
          img->SetFillAmount(1.0f);
        }
      },
      nullptr));
}

void BasketBarController::CloseBarInstant(bool isReset) {
  Utils::TryStopRoutine(*this, cor);
  if (engine::RectTransform* rect = m_RectTransform.Get()) rect->SetAnchoredPosition(closedPos);
  // Put away at once, the bar is always emptied; the flag matters only for the slide.
  (void)isReset;
  ResetBar();
}

// Adds to the present fill instead of replacing it. From 0.5, an amount of 0.1 gives 0.6, which is
// past 0.575 and brings the fever colours; an amount of 0.7 would be held at 1.
void BasketBarController::FillAmount(float amount) {
  engine::Image* img = frontImage.Get();
  if (!img) return;
  img->SetFillAmount(std::clamp(img->fillAmount() + amount, 0.0f, 1.0f));
  engine::Text* text = frontText.Get();
  if (img->fillAmount() >= kFeverFill) {
    img->SetColor(colorG);
    if (text) text->SetColor(dunkFeverColor);
  } else {
    if (text) text->SetColor(dunkStartColor);
    img->SetColor(colorR);
  }
}

bool BasketBarController::GetBasketStatus() const {
  const engine::Image* img = frontImage.Get();
  return img && img->fillAmount() >= kFeverFill;
}

void BasketBarController::ResetBar() {
  if (engine::Image* img = frontImage.Get()) img->SetFillAmount(0.0f);
  if (engine::Text* text = frontText.Get()) text->SetColor(dunkStartColor);
}
