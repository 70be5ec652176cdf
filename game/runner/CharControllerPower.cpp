// The runner's power and its steps, the head bar, the animation-state switcher with its model
// switch, the selected skin and ball, and the rewards that raise the power (gates, video stack).
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Trace.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/AnimationNames.h"
#include "game/runner/CharController.h"
#include "game/ui/UIManager.h"
#include "game/utils/Utils.h"
#include "sdk/data/DataModel.h"
#include "sdk/motion/Helper.h"
#include "sdk/sound/SoundManager.h"

using KiteSDK::DataModel;
using KiteSDK::SoundManager;
using KiteSDK::WhichSound;

namespace {
bool InPlay() { return GameManager::gameState == GameStates::Play; }

void PlaySound(WhichSound s) {
  if (SoundManager::instance) SoundManager::instance->Play(s, -1.0f);
}
}  // namespace

// --- Power ---

void CharController::AddPower(int _amount, bool playSound, std::string_view cause) {
  // Outside Play nothing changes and no trace is written. In play the order matters: the raw sum
  // sets the step, then the total is cut to 0..100, and only then does the bar read it. An amount
  // of 0 still refreshes step, animation and bar, and clears failCounter.
  if (!InPlay()) return;
  const int before = totalPowerAmount;
  // Written on every way out, once the power is what the change made it.
  struct TraceOnExit {
    const CharController& runner;
    int before, amount;
    std::string_view cause;
    ~TraceOnExit() {
      if (!engine::Trace::On()) return;
      engine::Trace::Event("power")
          .Int("amount", amount)
          .Str("cause", cause)
          .Int("from", before)
          .Int("to", runner.totalPowerAmount)
          .Int("step", runner.powerStepCounter)
          .Int("fail_counter", runner.failCounter);
    }
  } traceOnExit{*this, before, _amount, cause};
  totalPowerAmount += _amount;
  GetPowerState(totalPowerAmount, true);
  if (playSound && SoundManager::instance)
    SoundManager::instance->PlaySeries(_amount >= 1 ? WhichSound::Collect_Positive : WhichSound::Collect_Negative);
  KiteSDK::Helper::Vibrate(KiteSDK::VibrationType::Light);
  if (_amount >= 0) failCounter = 0;
  if (totalPowerAmount < 0) {
    totalPowerAmount = 0;
    // In the air a drop is only clamped: the flight cannot be steered around what it meets.
    if (airJumpHit) return;
    // Two drops below zero with no non-negative change between them end the run. With 5 power, a
    // change of -10 gives -5, which becomes 0 with the counter at 1, and the runner carries on;
    // another -10 brings the counter to 2 and fails the level. A loss that leaves 0 or more does
    // not touch the counter.
    failCounter += 1;
    if (failCounter >= 2) {
      UpdatePlayerUI(false);
      if (GameManager::instance) GameManager::instance->SetFailed(2.0f);
      PlaySound(WhichSound::Fail);
      // Fall needs no particular model, so no switch starts here; a switch would clear isLocked
      // and justMove.
      SetPlayerAnimationState(PlayerAnimationStates::Fall);
      failCounter = 0;
      isLocked = true;
      gameOver = true;
      justMove = false;
      return;
    }
  }
  if (totalPowerAmount >= 100) totalPowerAmount = 100;
  // In the air the step has already changed but the model has not; a later request for the step's
  // running state makes the switch.
  if (!airJumpHit) SetPlayerAnimationState(RunningStateOfStep(powerStepCounter));
  UpdatePlayerUI(false);
}

// The last of the first four thresholds that is met decides: reaching powerSteps[1] but not
// powerSteps[2] gives step 2, and none gives 0. powerSteps[4] is not tested, since it is the full
// bar and not the start of a step. With changeState false this only looks up label and colour.
std::pair<std::string, engine::Color> CharController::GetPowerState(int powerAmount, bool changeState) {
  int step = 0;
  for (int i = 0; i < 4; ++i)
    if (powerAmount >= powerSteps[static_cast<std::size_t>(i)]) step = i + 1;
  if (changeState) {
    if (engine::Trace::On() && step != powerStepCounter)
      engine::Trace::Event("power-step").Int("from", powerStepCounter).Int("to", step).Int("power", powerAmount);
    powerStepCounter = step;
  }
  return {successTexts[static_cast<std::size_t>(step)], uIColors[static_cast<std::size_t>(step)]};
}

// The amount counts from 1: 1 adds powerSteps[0], and 5 or more adds powerSteps[4]. Zero or less
// adds no power but still passes through AddPower for its refresh.
void CharController::PlayerAddBoost(int amount) {
  if (amount - 1 < 0) {
    AddPower(0, false, "boost");
    return;
  }
  AddPower(powerSteps[static_cast<std::size_t>(std::min(amount - 1, 4))], true, "boost");
}

// The game state must already be Play, or both power calls below return without effect.
void CharController::StartLevel() {
  isLocked = false;
  ShowHeadBar(true);
  if (UIManager::Instance)
    if (engine::GameObject* settings = UIManager::Instance->settingsButton.Get()) settings->SetActive(false);
  PlayerAddBoost(GameManager::MyFinalStatus());
  AddPower(10, false, "start");
  if (LevelManager::instance) LevelManager::instance->ChangeLevelHoopsLevels(powerStepCounter);
  // If the power added above started a model switch, turnCompleted is false and this request is
  // only stored; Out_SetAnimation then replaces it with the running state of the step.
  SetPlayerAnimationState(PlayerAnimationStates::WALK_Type_1);
}

// Plays straight on the animator, so playerAnimationStates keeps its value and a running "Turn"
// does not hold the clip back.
void CharController::OnGateHit(bool isSucces) {
  if (engine::Animator* a = charAnimator.Get()) a->Play(isSucces ? anim_names::kGateSuccess : anim_names::kGateFail);
}

void CharController::OnGateHitEnded(bool isSuccess) {
  if (!isSuccess) return;
  isLocked = false;
  // Up to the top of the current step, which is where the next one starts (100 from step 4).
  const int top = powerSteps[static_cast<std::size_t>(std::min(powerStepCounter, 4))];
  // Adding just the difference lands exactly on the threshold: if it is 40 and the runner has 25,
  // 15 is added and the next step begins.
  AddPower(top - totalPowerAmount, true, "gate");
}

// Holds the runner until OnStackHitAdEnded unlocks it. Setting turnCompleted also lets animation
// requests through again if a model switch was still under way.
void CharController::OnAdStackHit() {
  runEnded = false;
  endGameMove = false;
  isLocked = true;
  gameOver = false;
  justMove = false;
  turnCompleted = true;
}

void CharController::OnStackHitAdEnded(bool isSuccess) {
  isLocked = false;
  if (!isSuccess) return;
  // One threshold further than a gate: from step 1 the index is 2, where step 3 starts, so the
  // runner climbs two steps. From step 3 or 4 the index is 4, the full bar.
  const int index = powerStepCounter + 1 < 4 ? powerStepCounter + 1 : 4;
  AddPower(powerSteps[static_cast<std::size_t>(index)] - totalPowerAmount, true, "video-stack");
}

// --- Head bar ---

void CharController::UpdatePlayerUI(bool isSnap) {
  engine::Image* fill = frontImage.Get();
  if (isSnap) {
    if (fill) fill->SetFillAmount(0.0f);
  } else if (fill) {
    // The fill is a share of the full bar, so 25 of 100 gives 0.25. The colours below come from
    // powerStepCounter, so the step must be up to date before this runs.
    const float target = static_cast<float>(totalPowerAmount) / static_cast<float>(powerSteps[4]);
    // Two fills at once would both write the image each frame. The new one starts from the amount
    // now shown, so an interrupted fill goes on without a jump.
    Utils::TryStopRoutine(*this, uIUpdateRoutine);
    uIUpdateRoutine = StartCoroutine(FillRoutine(fill->fillAmount(), target));
  }
  const engine::Color c = uIColors[static_cast<std::size_t>(powerStepCounter)];
  if (fill) fill->SetColor(c);
  if (engine::Text* label = frontText.Get()) label->SetColor(c);
  SetCurrentUIText(powerStepCounter);
}

engine::Routine CharController::FillRoutine(float start, float target) {
  constexpr float kFillSeconds = 0.075f;
  for (float elapsed = 0.0f; elapsed <= kFillSeconds; elapsed += engine::Time::deltaTime()) {
    // Fetched anew after each wait, because the image may be gone by the next frame.
    engine::Image* fill = frontImage.Get();
    if (!fill) co_return;
    fill->SetFillAmount(engine::Mathf::Lerp(start, target, elapsed / kFillSeconds));
    co_await engine::NextFrame();
  }
  // The loop seldom ends on exactly kFillSeconds, so the last step sets the target itself.
  if (engine::Image* fill = frontImage.Get()) fill->SetFillAmount(target);
}

void CharController::SetCurrentUIText(int step) {
  if (engine::Text* label = frontText.Get())
    label->SetText(successTexts[static_cast<std::size_t>(engine::Mathf::Clamp(step, 0, 4))]);
}

// Shows the label and colour another amount would have; the power, the step and the length of the
// bar stay as they are.
void CharController::OutSetPlayerUI(int Amount) {
  const auto [text, color] = GetPowerState(Amount, false);
  if (engine::Image* fill = frontImage.Get()) fill->SetColor(color);
  if (engine::Text* label = frontText.Get()) {
    label->SetColor(color);
    label->SetText(text);
  }
}

void CharController::ShowHeadBar(bool show) {
  if (engine::GameObject* bar = charHeadBar.Get()) bar->SetActive(show);
}

// --- Animation states and models ---

void CharController::SetPlayerAnimationState(PlayerAnimationStates state) {
  playerAnimationStates = state;
  AnimationStateChanger();
}

void CharController::PlayCurrentAnimation() { SetPlayerAnimationState(RunningStateOfStep(powerStepCounter)); }

void CharController::Out_SetAnimation() {
  // Ends the wait that CharChanger began. It has to come first, or the request below would only be
  // stored.
  turnCompleted = true;
  PlayCurrentAnimation();
}

void CharController::SetFall() { SetPlayerAnimationState(PlayerAnimationStates::Fall); }

void CharController::AnimationStateChanger() {
  // A model switch is playing "Turn": the request waits in playerAnimationStates until it ends.
  if (!turnCompleted) return;
  // States tied to a model go through CharChanger first. False means a switch has just started,
  // and playing the state's clip now would cut off its "Turn".
  if (AnimationStateModel(playerAnimationStates) >= 0 && !CharChanger(playerAnimationStates)) return;
  const std::string_view name = AnimationStateName(playerAnimationStates);
  if (name.empty()) return;
  if (engine::Animator* a = charAnimator.Get()) a->Play(name);
}

// Makes the state's model the active one; the state must have a model, as the index is used
// unchecked. Returns true when the caller may play its clip at once: the model is already active,
// or it or its animator is missing and the current one stays. After a switch turnCompleted stays
// false until Out_SetAnimation or OnAdStackHit sets it.
bool CharController::CharChanger(PlayerAnimationStates state) {
  const int model = AnimationStateModel(state);
  engine::GameObject* next = chars[static_cast<std::size_t>(model)].Get();
  engine::Animator* nextAnimator = next ? next->GetComponent<engine::Animator>() : nullptr;
  if (!nextAnimator || nextAnimator == charAnimator.Get()) return true;
  charAnimator = nextAnimator;
  turnCompleted = false;
  if (speedOnPath < 9.0f) speedOnPath = 9.0f;
  PlaySound(WhichSound::Char_Change);
  // Must come before next is activated, since next is one of the chars this turns off.
  CloseChars();
  // NOTE: a switch releases the runner and ends a hoop approach; callers that need it locked
  // set the flags again after the power change.
  justMove = false;
  isLocked = false;
  if (engine::ParticleSystem* dust = dustP.Get()) Utils::RestartParticle(*dust);
  next->SetActive(true);
  nextAnimator->Play(anim_names::kTurn);
  if (LevelManager::instance) LevelManager::instance->ChangeLevelHoopsLevels(powerStepCounter);
  return false;
}

void CharController::SetSpeedParticle(bool isActive) {
  engine::ParticleSystem* p = speedParticle.Get();
  if (!p) return;
  if (isActive)
    p->Play();
  else
    p->Stop();
}

// --- Skin ---

int CharController::SelectedPackIndex() {
  // Three selections share one index: the first that is not -1 wins, the second is shifted by 6
  // and the third by 12. A SelectedChar_2 of 2 gives pack 8, and no selection gives pack 0.
  if (DataModel::SelectedChar().Value() != -1) return DataModel::SelectedChar().Value();
  if (DataModel::SelectedChar_2().Value() != -1) return DataModel::SelectedChar_2().Value() + 6;
  if (DataModel::SelectedChar_3().Value() != -1) return DataModel::SelectedChar_3().Value() + 12;
  return 0;
}

void CharController::FillCharsBar() {
  for (const auto& packRef : charPack) {
    engine::Transform* pack = packRef.Get();
    if (!pack) continue;
    pack->gameObject().SetActive(false);
    Utils::SetChildrenStatus(*pack, false);
  }
  const int index = SelectedPackIndex();
  // Called before the slot is read, so a pack that the handler puts into charPack is used in this
  // same call.
  if (onPackNeeded) onPackNeeded(index);
  engine::Transform* pack = index >= 0 && index < static_cast<int>(charPack.size())
                                ? charPack[static_cast<std::size_t>(index)].Get()
                                : nullptr;
  if (!pack) return;
  // The order of the pack's children matters: child i becomes the model of step i. Missing
  // children leave empty references, so no model of an earlier pack remains.
  for (int i = 0; i < 5; ++i)
    chars[static_cast<std::size_t>(i)] =
        i < pack->childCount() ? engine::ObjectRef(pack->GetChild(i)->gameObject()) : engine::ObjectRef();
  pack->gameObject().SetActive(true);
  engine::GameObject* model0 = chars[0].Get();
  if (!model0) return;
  currentCharPack = model0->transform().parent();
  model0->SetActive(true);
}

// Looks for the hips among the model's direct children only, then for the ball holder at child 3
// or 4 of the hips. Null when either is missing.
engine::Transform* CharController::GetCurrentBallParent(engine::GameObject& model) {
  engine::Transform* hips = nullptr;
  for (engine::Transform* c : model.transform().children())
    if (c->gameObject().name() == "mixamorig:Hips") hips = c;
  if (!hips) return nullptr;
  for (int i : {3, 4})
    if (i < hips->childCount() && hips->GetChild(i)->gameObject().name() == "basketball") return hips->GetChild(i);
  return nullptr;
}

void CharController::OpenCurrentBall() {
  int ball = DataModel::SelectedBall().Value();
  if (ball == -1) ball = 0;
  // Unlike the pack choice, a later selection overrides an earlier one: SelectedBall 4 with
  // SelectedBall_3 1 gives ball 13.
  if (DataModel::SelectedBall_2().Value() != -1) ball = DataModel::SelectedBall_2().Value() + 6;
  if (DataModel::SelectedBall_3().Value() != -1) ball = DataModel::SelectedBall_3().Value() + 12;
  // Every model gets the ball, so it is still there after a model switch. ballParent ends as the
  // holder of the last model that has one.
  for (const engine::ObjectRef& c : chars) {
    engine::GameObject* model = c.Get();
    if (!model) continue;
    engine::Transform* holder = GetCurrentBallParent(*model);
    if (!holder) continue;
    ballParent = holder;
    Utils::SetChildrenStatus(*holder, false);
    // An index past the holder's children leaves that model with no ball shown.
    if (ball < holder->childCount()) holder->GetChild(ball)->gameObject().SetActive(true);
  }
}

void CharController::CloseChars() {
  for (const engine::ObjectRef& c : chars)
    if (engine::GameObject* model = c.Get()) model->SetActive(false);
}
