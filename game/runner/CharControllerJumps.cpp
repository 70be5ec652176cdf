// The runner at hoops (jump, dunk and drop, or the slowed fall), its stumble end, jump-pad flights
// and the finish line that hands it to the end game.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Trace.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/endgame/EndGameController.h"
#include "game/endgame/EndGameHoopController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/AnimationNames.h"
#include "game/runner/CelebrationJumps.h"
#include "game/runner/CharController.h"
#include "game/runner/SmoothCamFollower.h"
#include "game/track/HoopController.h"
#include "game/ui/FeedbackManager.h"
#include "game/ui/UICollectableController.h"
#include "game/ui/UIManager.h"
#include "game/utils/Utils.h"
#include "sdk/data/DataModel.h"
#include "sdk/motion/Helper.h"
#include "sdk/sound/SoundManager.h"

using engine::Quaternion;
using engine::Vector3;
using KiteSDK::DataModel;

namespace {
bool InPlay() { return GameManager::gameState == GameStates::Play; }

void Feedback(FeedbackManager::Feedback f) {
  if (FeedbackManager::instance) FeedbackManager::instance->GiveFeedback(f);
}

}  // namespace

// --- Hoops ---

bool CharController::CheckHoopIsOverLevel() const {
  // A step equal to the hoop's level is enough; without a hoop the answer is false, which counts
  // as a miss.
  HoopController* hoop = hoopC.Get();
  return hoop && powerStepCounter >= static_cast<int>(hoop->currentRivalLevel);
}

// Only prepares the jump: it sets the approach flags, picks the animation and stores the target.
// The move itself starts in OnJumpToHoop, and the outcome is settled in OnSmashEnded or
// OnJumpAnimEnded.
void CharController::OnHoopHit(Vector3 position, HoopController* hoop) {
  hoopC = hoop;
  if (engine::Trace::On()) {
    engine::Trace::Event e("hoop");
    if (hoop) e.Int("hoop_level", static_cast<int>(hoop->currentRivalLevel));
    e.Int("step", powerStepCounter)
        .Str("jump", CheckHoopIsOverLevel() ? "dunk" : "fall")
        .Bool("from_air", airJumpHit)
        .Bool("end_game", gameOver);
  }
  // Locking stops steering in Update, while justMove keeps the root advancing in the fixed step.
  justMove = true;
  isLocked = true;
  // gameOver is also set by passing the finish, so here it marks a hoop of the end game.
  if (gameOver) {
    if (EndGameController* eg = endGameController.Get()) eg->StopDegration();
    if (LevelManager::instance) LevelManager::instance->RagdollAllEndGameChars();
  }
  // The approach is slower than the run; the drop, the fall and the landing each put the speed
  // back to 9.
  speedOnPath = 6.0f;
  // NOTE: a hoop reached while a model switch still turns would hold the jump until the turn
  // ends, which then asks for running instead: no jump, no dunk, a runner locked for good. The
  // switch is cut short so the jump plays on the new model, as the drop does after its power.
  turnCompleted = true;
  // A runner arriving from a jump pad plays AirDunk whatever celebration is selected. On the
  // ground the selection decides, and IDLE leaves both runner and defender as they are.
  if (airJumpHit) {
    if (SmoothCamFollower::Instance) SmoothCamFollower::Instance->GoDown();
    SetPlayerAnimationState(PlayerAnimationStates::AirDunk);
  } else {
    const PlayerAnimationStates jump = JumpStateOfAnim(DataModel::SelectedAnim().Value());
    if (jump != PlayerAnimationStates::IDLE) {
      SetPlayerAnimationState(jump);
      if (hoop) hoop->PlayAnim(std::string(anim_names::kDefendU));
    }
  }
  // Only a ground hoop of the run slows time; hoops reached from the air or in the end game keep
  // normal speed here.
  if (!airJumpHit && !gameOver && !CheckHoopIsOverLevel()) {
    // The runner stops under the hoop and time slows for the miss.
    justMove = false;
    isLocked = true;
    Utils::TryStopRoutine(*this, slowMotionRoutine_);
    slowMotionRoutine_ = StartCoroutine(EaseTimeScale(0.1f, 0.5f));
  }
  hoopFinalPos = position;
  Utils::TryStopRoutine(*this, cor);
  if (!airJumpHit)
    if (engine::GameObject* model = ActiveModel()) model->transform().SetLocalEulerAngles({0.0f, -30.0f, 0.0f});
}

// The loop counts game time but each blend uses real time, so the loop lasts longer in real
// seconds as the scale falls. With a real frame of 0.02 s and seconds at 0.5 the share is 0.04,
// which takes the scale from 1 to 0.964 on the way to 0.1.
engine::Routine CharController::EaseTimeScale(float scale, float seconds) {
  // Each frame moves the share of the way that the last frame's real time is of the run.
  for (float elapsed = 0.0f; elapsed <= seconds; elapsed += engine::Time::deltaTime()) {
    const float t = engine::Time::unscaledDeltaTime();
    engine::Time::SetTimeScale(engine::Mathf::Lerp(engine::Time::timeScale(), scale, t / seconds));
    // The fixed step follows the time scale just set, keeping the number of fixed steps per real
    // second about the same: at scale 0.1 a step is 0.002 s of game time, still 0.02 s of real
    // time.
    engine::Time::SetFixedDeltaTime(
        engine::Mathf::Lerp(engine::Time::fixedDeltaTime(), engine::Time::timeScale() * 0.02f, t / seconds));
    co_await engine::NextFrame();
  }
  // The blends only approach the target, so the exact values are set at the end. A routine stopped
  // earlier never gets here and leaves time partly slowed, so whoever stops it must restore the
  // scale.
  engine::Time::SetTimeScale(scale);
  engine::Time::SetFixedDeltaTime(scale * 0.02f);
}

void CharController::OnJumpToHoop() {
  Utils::TryStopRoutine(*this, cor);
  engine::Transform* ct = charTransform.Get();
  if (!ct) return;
  // The duration has to be chosen before airJumpHit is cleared. Clearing it ends the use of route
  // heights, leaving the height to the move toward the hoop.
  const float seconds = airJumpHit ? 0.25f : jumpTime;
  if (airJumpHit) airJumpHit = false;
  cor = StartCoroutine(Utils::MoveTo(ct->gameObject(), hoopFinalPos, seconds, 0.0f, {}, {}, {}, false));
}

// Handles the miss. A runner whose step reaches the hoop's level returns at once and is left to
// OnSmashEnded, which makes the opposite check.
void CharController::OnJumpAnimEnded() {
  if (CheckHoopIsOverLevel()) return;
  Utils::TryStopRoutine(*this, cor);
  if (!InPlay()) return;
  // NOTE: the slow-down must not finish after the ease back, or the result would wait in slow
  // motion.
  Utils::TryStopRoutine(*this, slowMotionRoutine_);
  Utils::TryStopRoutine(*this, camShakeRoutine);
  if (SmoothCamFollower::Instance)
    camShakeRoutine = SmoothCamFollower::Instance->StartCoroutine(SmoothCamFollower::Instance->Shake(0.25f));
  Feedback(FeedbackManager::Feedback::Fever);
  ShowHeadBar(false);
  if (engine::Trace::On()) engine::Trace::Event("hoop-fall").Int("step", powerStepCounter);
  if (GameManager::instance) GameManager::instance->SetFailed(3.0f);
  if (engine::Animator* a = charAnimator.Get()) a->Play(anim_names::kFall2);
  if (HoopController* hoop = hoopC.Get()) hoop->OpenFailBall();
  speedOnPath = 9.0f;
  engine::Transform* ct = charTransform.Get();
  if (!ct) return;
  const Vector3 local = ct->localPosition();
  // Back to normal speed while the runner drops to the floor.
  auto easeBack = [] {
    // Real time is used because game time is still slowed. A real frame of 0.02 s gives a share of
    // 0.04, so a scale of 0.1 becomes 0.136 after one frame.
    const float t = engine::Time::unscaledDeltaTime();
    engine::Time::SetTimeScale(engine::Mathf::Lerp(engine::Time::timeScale(), 1.0f, t / 0.5f));
    engine::Time::SetFixedDeltaTime(engine::Mathf::Lerp(engine::Time::fixedDeltaTime(), 0.02f, t / 0.5f));
  };
  // Sets the exact normal values, which the repeated blends only come close to.
  auto restore = [] {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(0.02f);
  };
  cor = StartCoroutine(
      Utils::MoveTo(ct->gameObject(), Vector3(local.x, 0.0f, local.z), 0.5f, 0.0f, {}, restore, easeBack, true));
}

// Handles the successful dunk. The level check comes before the drop because the drop adds power
// and may change the step.
void CharController::OnSmashEnded() {
  if (!CheckHoopIsOverLevel()) return;
  if (engine::Trace::On()) engine::Trace::Event("dunk").Int("step", powerStepCounter).Bool("end_game", gameOver);
  ShowCape(false);
  HoopController* hoop = hoopC.Get();
  if (hoop) hoop->OpenConf();
  DropCharFromHoop();
  if ((hoop = hoopC.Get())) hoop->CloseHoop();
}

void CharController::OpenBasketBallNConfetti() {
  if (HoopController* hoop = hoopC.Get()) hoop->OpenConf();
}

// Shared by run and end-game dunks, but only a dunk during the run earns power and collectables.
void CharController::DropCharFromHoop() {
  Utils::TryStopRoutine(*this, cor);
  speedOnPath = 9.0f;
  KiteSDK::Helper::Vibrate(KiteSDK::VibrationType::Medium);
  if (gameOver) {
    Feedback(FeedbackManager::Feedback::OOley);
  } else {
    HoopController* hoop = hoopC.Get();
    // The break feedback is kept for hoops that carry an Animator.
    if (hoop && hoop->gameObject().GetComponent<engine::Animator>()) Feedback(FeedbackManager::Feedback::HoopBreak);
    Feedback(FeedbackManager::Feedback::Posterize);
    if (UICollectableController::Instance) UICollectableController::Instance->UpdateCollectableUI(10);
    AddPower(10, true, "dunk");
    // The power change may have switched the model, which releases the runner: the drop keeps
    // it on the approach flags until it lands.
    isLocked = true;
    justMove = true;
    turnCompleted = true;
  }
  SetPlayerAnimationState(PlayerAnimationStates::Drop);
  engine::Transform* ct = charTransform.Get();
  if (!ct) return;
  const Vector3 local = ct->localPosition();
  // Keeps the sideways offset and returns height and local z to zero, so the runner is back on the
  // root that follows the path.
  cor = StartCoroutine(Utils::MoveTo(
      ct->gameObject(), Vector3(local.x, 0.0f, 0.0f), 0.35f, 0.0f, {}, [this] { OnLanded(); }, {}, true));
}

void CharController::OnLanded() {
  engine::Transform* ct = charTransform.Get();
  if (bezierPath && ct) {
    const Vector3 w = ct->position();
    // Matches the runner's floor position to the nearest distance on the path, so that the next
    // move continues from where it landed and not from the old distance.
    distanceOnPathTravelled = bezierPath->GetClosestDistanceAlongPath(Vector3(w.x, 0.0f, w.z));
  }
  if (!gameOver) {
    speedOnPath = 9.0f;
    // justMove stays set until OnDropEnded, so both moves in FixedUpdate run meanwhile: at speed 9
    // and a step of 0.02 s that is 0.36 units instead of 0.18.
    isLocked = false;
    distanceOnPathTravelled += moveForwardAmount;
    return;
  }
  // From here on it is the end game; a landing after play has already stopped reports no success.
  if (!InPlay()) return;
  if (GameManager::instance) GameManager::instance->SetSuccess(2.0f);
  if (KiteSDK::SoundManager::instance) KiteSDK::SoundManager::instance->Play(KiteSDK::WhichSound::Success, -1.0f);
  if (UIManager::Instance && UIManager::Instance->IsUIActive()) {
    if (engine::GameObject* model = ActiveModel()) {
      const Vector3 e = model->transform().eulerAngles();
      StartCoroutine(Utils::RotateTo(*model, Vector3(e.x, e.y + 180.0f, e.z), 0.15f, {}, {}, false));
    }
    if (engine::Animator* a = charAnimator.Get()) a->Play(anim_names::kVictory);
  }
}

// In the run this clears justMove, which OnLanded leaves set, and returns the runner to one move
// per fixed step. It also undoes the model's yaw of -30 degrees from OnHoopHit. In the end game it
// only stops the controller and plays the victory.
void CharController::OnDropEnded() {
  if (gameOver) {
    if (EndGameController* eg = endGameController.Get()) eg->isActive = false;
    if (engine::Animator* a = charAnimator.Get()) a->Play(anim_names::kVictory);
    return;
  }
  Utils::TryStopRoutine(*this, cor);
  PlayCurrentAnimation();
  if (engine::GameObject* model = ActiveModel()) model->transform().SetLocalRotation(Quaternion::identity());
  isLocked = false;
  justMove = false;
}

// Also accepted before the start, unlike the hoop results, which need the Play state.
void CharController::StumbleEnded() {
  if (GameManager::gameState != GameStates::Play && GameManager::gameState != GameStates::BeforeStart) return;
  justMove = false;
  turnCompleted = true;
  PlayCurrentAnimation();
  if (engine::GameObject* model = ActiveModel()) model->transform().SetLocalRotation(Quaternion::identity());
  isLocked = false;
}

// --- Jump pads ---

void CharController::OnJumpPointHit(std::vector<Vector3> routePoints, float dist) {
  // Stores the route only; heights are not applied until TriggerAirAnim sets airJumpHit. The route
  // has to be in place by then, since GetAirTime reads both points and totalDistance.
  if (engine::Animator* a = charAnimator.Get()) a->Play(anim_names::kJumpToPad);
  points = std::move(routePoints);
  totalDistance = dist;
  if (engine::Trace::On())
    engine::Trace::Event("jump-pad")
        .Num("distance", dist)
        .Int("route_points", static_cast<long long>(points.size()))
        .Num("at", distanceOnPathTravelled);
}

void CharController::TriggerAirAnim() {
  ShowCape(true);
  // Each skin theme holds six packs, and the first theme with a selection other than -1 wins. A
  // value of 2 in SelectedChar_2 gives index 8; with no selection the index stays 0.
  int index = 0;
  if (DataModel::SelectedChar().Value() != -1)
    index = DataModel::SelectedChar().Value();
  else if (DataModel::SelectedChar_2().Value() != -1)
    index = DataModel::SelectedChar_2().Value() + 6;
  else if (DataModel::SelectedChar_3().Value() != -1)
    index = DataModel::SelectedChar_3().Value() + 12;
  if (engine::Transform* cape = capeParent.Get()) {
    // The two lists are checked separately, so an index past the end of one leaves that part of
    // the cape's placement unchanged.
    const auto i = static_cast<std::size_t>(index);
    if (i < capePositions.size()) cape->SetLocalPosition(capePositions[i]);
    if (i < capeRotations.size()) cape->SetLocalEulerAngles(capeRotations[i]);
  }
  airJumpHit = true;
  // Flown distance is measured from here, so the height lookup begins at the route's first point.
  currentDistance = distanceOnPathTravelled;
}

// Returns the height for the distance flown, but also ends the flight: once the distance is used
// up it clears airJumpHit, puts the runner on the floor and resumes the running animation. Call it
// only while a flight is active.
float CharController::GetAirTime(float currentDist, float totalDist) {
  // NOTE: a flight without a route, or of no length, lands at once instead of dividing by zero.
  if (currentDist >= totalDist || points.empty() || !(totalDist > 0.0f)) {
    if (engine::Trace::On()) engine::Trace::Event("jump-pad-landed").Num("at", distanceOnPathTravelled);
    charNextPos.y = 0.0f;
    airJumpHit = false;
    PlayCurrentAnimation();
    if (engine::Transform* ct = charTransform.Get()) {
      Vector3 p = ct->localPosition();
      p.y = 0.0f;
      ct->SetLocalPosition(p);
    }
    speedOnPath = 9.0f;
    ShowCape(false);
    return 0.0f;
  }
  // The points are treated as evenly spaced over the distance. With 8 points, a total of 14 and 5
  // flown, r is 2.5, so the result lies halfway between the heights of points 2 and 3.
  const float r = currentDist / totalDist * static_cast<float>(points.size() - 1);
  const float fa = std::floor(r), fb = std::ceil(r);
  // A negative position falls back to the first point, and the upper index cannot pass the last.
  const auto a = static_cast<std::size_t>(std::max(fa, 0.0f));
  const auto b = std::min(static_cast<std::size_t>(std::max(fb, 0.0f)), points.size() - 1);
  if (a == b) return points[a].y;
  return points[a].y + (points[b].y - points[a].y) * engine::Mathf::Clamp(r - fa, 0.0f, 1.0f);
}

void CharController::ShowCape(bool show) {
  if (engine::Transform* cape = capeParent.Get()) cape->gameObject().SetActive(show);
}

// --- Finish ---

void CharController::ChangePathtoFinal() {
  // With gameOver set FixedUpdate no longer moves the root along the path, and endGameMove makes
  // it read the pointer instead, as Update returns early from now on.
  runEnded = true;
  isLocked = true;
  gameOver = true;
  endGameMove = true;
  if (engine::Transform* ct = charTransform.Get()) {
    ct->SetLocalRotation(Quaternion::identity());
    // From here the offset is steered in the fixed step, so it is drawn blended like the root.
    ct->SetInterpolate(true);
  }
  if (engine::Transform* pack = currentCharPack.Get()) pack->SetLocalRotation(Quaternion::identity());
  if (UICollectableController::Instance) UICollectableController::Instance->ResetCollectables(true);
  // Must run before ActivateEndGame, which is handed the endGameMaxDist computed here.
  SetDistanceOnRoad();
  if (engine::Trace::On())
    engine::Trace::Event("end-game")
        .Int("power", totalPowerAmount)
        .Int("step", powerStepCounter)
        .Num("distance", endGameMaxDist);
  if (EndGameController* eg = endGameController.Get())
    eg->ActivateEndGame(finishPath, charAnimator.Get(), frontImage.Get(), endGameMaxDist, powerStepCounter);
}

void CharController::SetDistanceOnRoad() {
  // The clamp keeps the distance between 16.45 at step 0 and 96.45 at step 4. Step 3 gives 76.45
  // and opens state 6.
  const int s = engine::Mathf::Clamp(powerStepCounter, 0, 4);
  endGameMaxDist = 16.45f + 20.0f * static_cast<float>(s);
  if (EndGameHoopController* group = hoopController.Get()) group->OpenState(2 * s);
}
