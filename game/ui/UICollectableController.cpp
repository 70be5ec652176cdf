/*
 * Shows power changes on a gain label and a loss label and keeps a running total.
 * UpdateCollectableUI picks the side, stops its running PopUp, adds the amount to that side's sum
 * and starts a new PopUp with it. PopUp holds the label, drifts and fades it, and only then books
 * the sum in totalCounter. Init finds the groups that move; without them the labels fade in place.
 */
#include "game/ui/UICollectableController.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIManager.h"
#include "game/utils/Utils.h"

void UICollectableController::Awake() {
  if (Instance && Instance != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void UICollectableController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

namespace {
// The image's parent is what moves, so everything under it travels together. Gives null when the
// image, its parent or the parent's RectTransform is missing.
engine::RectTransform* GroupOf(engine::Image* image) {
  if (!image) return nullptr;
  engine::Transform* parent = image->transform().parent();
  return parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}
}  // namespace

void UICollectableController::Init() {
  addedImgRect = GroupOf(addedImg.Get());
  removedImgRect = GroupOf(removedImg.Get());
  ResetCollectables(false);
}

void UICollectableController::UpdateCollectableUI(int amount) {
  if (!UIManager::Instance || !UIManager::Instance->IsUIActive()) return;
  // An amount of 0 takes the loss side.
  const bool gain = amount > 0;
  engine::Coroutine& routine = gain ? addRoutine : removeRoutine;
  int& sum = gain ? addedAmountTotal : removedAmountTotal;
  // The stopped PopUp never reaches its booking, so its amount has to live on in sum: +5 followed
  // by +3 while the label is up shows +8 and books 8 once.
  Utils::TryStopRoutine(*this, routine);
  sum += amount;
  routine = StartCoroutine(PopUp(gain, sum));
}

// Both routines stop first, or a running one would write its alpha again and later book its sum.
// Amounts of unfinished pop-ups are dropped, not booked; passing true keeps totalCounter.
void UICollectableController::ResetCollectables(bool isCountNotReset) {
  Utils::TryStopRoutine(*this, addRoutine);
  Utils::TryStopRoutine(*this, removeRoutine);
  for (engine::Text* t : {addedText.Get(), removedText.Get()})
    if (t) Utils::SetTextAlpha(*t, 0.0f);
  for (engine::Image* i : {addedImg.Get(), removedImg.Get()})
    if (i) Utils::SetImageAlpha(*i, 0.0f);
  addedAmountTotal = 0;
  removedAmountTotal = 0;
  if (!isCountNotReset) totalCounter = 0;
}

engine::Routine UICollectableController::PopUp(bool gain, int sum) {
  // References rather than pointers, looked up at each step, because the objects may go away
  // during the waits.
  engine::ComponentRef<engine::Text> text = gain ? addedText : removedText;
  engine::ComponentRef<engine::Image> image = gain ? addedImg : removedImg;
  engine::ComponentRef<engine::RectTransform> group = gain ? addedImgRect : removedImgRect;
  const engine::Vector3 start = gain ? addStartPos : removeStartPos;
  const engine::Vector3 end = gain ? addEndPos : removeEndPos;
  auto place = [&](float alpha, engine::Vector3 at) {
    if (engine::RectTransform* g = group.Get()) g->SetAnchoredPosition({at.x, at.y});
    if (engine::Text* t = text.Get()) Utils::SetTextAlpha(*t, alpha);
    if (engine::Image* i = image.Get()) Utils::SetImageAlpha(*i, alpha);
  };

  // A negative number brings its own sign; only the plus has to be added.
  if (engine::Text* t = text.Get()) t->SetText(sum >= 0 ? "+" + std::to_string(sum) : std::to_string(sum));
  if (engine::RectTransform* g = group.Get()) g->transform().SetLocalScale(engine::Vector3::one());
  place(1.0f, start);
  co_await engine::WaitForSeconds(waitSecBeforeDisappear);
  for (float t = 0.0f; t <= animTime; t += engine::Time::deltaTime()) {
    // With the default 0.5 seconds, t = 0.25 gives k = 0.5: half-way along and half faded. A zero
    // animTime avoids the division and jumps to the end.
    const float k = animTime > 0.0f ? engine::Mathf::Clamp01(t / animTime) : 1.0f;
    place(1.0f - k, start + (end - start) * k);
    co_await engine::NextFrame();
  }
  // The last frame of the loop usually falls short of k = 1, so the end state is set outright.
  place(0.0f, end);
  addedAmountTotal = 0;
  removedAmountTotal = 0;
  totalCounter += sum;
}
