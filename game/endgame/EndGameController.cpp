/*
 * Runs the finish-path duel. ActivateEndGame resets the state and starts two coroutines, one
 * raising speedOnPath and one draining imgFillAmount. FixedUpdate turns the speed into a pose on
 * my_path, Update turns the held pointer into swipeDir, and OnEndgameDefenderHit weighs that swipe
 * against the defender's side. A wrong answer shortens the bar, and a bar with nothing left leads
 * to SetFailed, which acts only while the game state is Play.
 */
#include "game/endgame/EndGameController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/endgame/EndgameDefender.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/AnimationNames.h"
#include "game/runner/CharController.h"
#include "game/runner/FailController.h"
#include "game/runner/SmoothCamFollower.h"
#include "game/utils/Utils.h"
#include "sdk/sound/SoundManager.h"

using engine::GameObject;

namespace {

// The finish-path length of the farthest target (power step 4): the acceleration's top speed
// grows with the target up to there.
constexpr float kFarthestTarget = 96.45f;
constexpr float kStartSpeed = 10.0f;
// What one wrong answer takes off the bar.
constexpr float kHitCost = 0.1f;
// A swipe counts as Right from three quarters of this many pixels to the right.
constexpr float kSwipeRange = 150.0f;
constexpr float kRightFrom = 0.75f;

engine::Vector3 PointerPosition() {
  const engine::Vector2 p = engine::Input::mousePosition();
  return {p.x, p.y, 0.0f};
}

}  // namespace

// Maps -150..150 pixels to -1..1, so 112.5 pixels to the right gives 0.75 and reads as Right,
// while 100 gives about 0.67 and reads as Left. No movement also reads as Left, and Up or Down
// cannot come from here.
SwipeDir EndGameController::ReadSwipe(float deltaX) {
  const float v =
      engine::Mathf::Clamp(Utils::Remap(deltaX, -kSwipeRange, kSwipeRange, -1.0f, 1.0f, false), -1.0f, 1.0f);
  return v >= kRightFrom ? SwipeDir::Right : SwipeDir::Left;
}

void EndGameController::ActivateEndGame(std::shared_ptr<const engine::BezierPath> path, engine::Animator* controller,
                                        engine::Image* image, float dist, int barStep) {
  Instance = this;
  Utils::TryStopRoutine(*this, speedUpRoutine);

  c_Animator = controller;
  totalDist = dist;
  imgFillAmount = image ? image->fillAmount() : 0.0f;
  headBar_ = image;
  barCount = barStep;
  distanceOnPathTravelled = 0.0f;
  speedOnPath = kStartSpeed;

  // The top speed is 11 for a target at distance 0 and 13 at 96.45; halfway, at about 48.2, it is
  // 12.
  lastSpeed_ = kStartSpeed + engine::Mathf::Lerp(1.0f, 3.0f, dist / kFarthestTarget);
  // Timed at the start speed: 96.45 units take 9.645 seconds here, though the speeding runner
  // covers them sooner.
  totalTime_ = totalDist / speedOnPath;
  currentTime_ = 0.0f;
  speedUpRoutine = StartCoroutine(Utils::RunAfter(
      &gameObject(), totalTime_,
      [this] {
        // currentTime_ is advanced after this, so the first step still runs at kStartSpeed. The
        // check on totalTime_ keeps a target at distance 0 from dividing by zero.
        speedOnPath =
            engine::Mathf::Lerp(kStartSpeed, lastSpeed_, totalTime_ > 0.0f ? currentTime_ / totalTime_ : 1.0f);
        currentTime_ += engine::Time::deltaTime();
      },
      [this] { speedOnPath = lastSpeed_; }));

  if (auto* runner = GetComponent<CharController>()) runner->SetSpeedParticle(true);
  mouseStartPos = PointerPosition();

  if (GameObject* hint = tutorial.Get()) hint->SetActive(false);
  my_path = std::move(path);
  isActive = true;
  showingBar_ = true;
  if (GameObject* panel = uIDirPanel.Get()) panel->SetActive(true);

  // Has to come last: with an empty bar it calls SetFailed at once, which clears isActive, and
  // setting that flag afterwards would send the fallen runner down the path.
  DegradePlayerBarContinues();
}

void EndGameController::DegradePlayerBarContinues() {
  // Uses the speed at the moment of the call; straight after activation that is kStartSpeed, which
  // makes the drain as long as the acceleration.
  stepTime = totalDist / speedOnPath;
  Utils::TryStopRoutine(*this, degradeRoutine);
  if (imgFillAmount <= 0.0f) {
    SetFailed();
    return;
  }
  degradeRoutine = StartCoroutine(DrainRoutine(stepTime));
}

// Interpolates from the value the bar had at the start instead of subtracting per frame: 0.8 over
// 8 seconds stands at 0.6 after 2. It also keeps remainingTime current, which DegradePlayerBarStep
// needs to restart the drain after a hit.
engine::Routine EndGameController::DrainRoutine(float seconds) {
  const float start = imgFillAmount;
  if (start == 0.0f) {
    SetFailed();
    co_return;
  }
  float elapsed = 0.0f;
  while (elapsed <= seconds) {
    remainingTime = seconds - elapsed;
    // NOTE: a drain of no time shows the empty bar, not the 0/0 a plain division would give.
    imgFillAmount = engine::Mathf::Lerp(start, 0.0f, Utils::StepFactor(elapsed, seconds));
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // NOTE: the end stops this very routine; it still finishes this resume, and the second end
  // does nothing because the level has left Play by then.
  SetFailed();
  remainingTime = 0.0f;
  imgFillAmount = 0.0f;
  SetFailed();
}

// The end time stays the same and only the slope changes: a bar of 0.5 with 4 seconds left becomes
// 0.4 drained over those 4 seconds. A bar of 0.1 or less cannot pay for the hit, so the duel ends.
// The old routine must stop first, or it would go on writing values based on its own start.
void EndGameController::DegradePlayerBarStep() {
  Utils::TryStopRoutine(*this, degradeRoutine);
  if (imgFillAmount - kHitCost > 0.0f) {
    imgFillAmount -= kHitCost;
    if (remainingTime > 0.0f) {
      degradeRoutine = StartCoroutine(DrainRoutine(remainingTime));
      return;
    }
  }
  SetFailed();
}

void EndGameController::OnEndgameDefenderHit(SwipeDir defenderDir, EndgameDefender* /*defender*/) {
  // True for the vertical directions; an Up or Down swipe answers a defender from either of them,
  // while Left and Right each answer only the opposite side.
  const bool sideways = defenderDir == SwipeDir::Up || defenderDir == SwipeDir::Down;
  std::string_view dodge;
  switch (swipeDir) {
    case SwipeDir::Left:
      if (defenderDir == SwipeDir::Right) dodge = anim_names::kDodgeLeft;
      break;
    case SwipeDir::Right:
      if (defenderDir == SwipeDir::Left) dodge = anim_names::kDodgeRight;
      break;
    case SwipeDir::Up:
      if (sideways) dodge = anim_names::kDodgeUp;
      break;
    case SwipeDir::Down:
      if (sideways) dodge = anim_names::kDodgeDown;
      break;
  }
  if (!dodge.empty()) {
    if (engine::Animator* model = c_Animator.Get()) model->Play(dodge);
  } else {
    OnFailHit();
  }
  // Measures the next swipe from here. With the button still held, the next Update sees almost no
  // movement and reads Left until the pointer is 112.5 pixels further right.
  mouseStartPos = PointerPosition();
}

void EndGameController::OnFailHit() {
  Utils::TryStopRoutine(*this, degradeRoutine);
  // This may already end the duel through SetFailed; the shake and the stumble follow in either
  // case.
  DegradePlayerBarStep();
  mouseStartPos = PointerPosition();
  if (SmoothCamFollower* cam = SmoothCamFollower::Instance) cam->StartCoroutine(cam->Shake(0.25f));
  if (auto* fail = GetComponent<FailController>()) fail->OnFailHit();
}

void EndGameController::SetFailed() {
  if (GameManager::gameState != GameStates::Play) return;
  if (GameManager* game = GameManager::instance) game->SetSuccess(2.0f);

  Utils::TryStopRoutine(*this, speedUpRoutine);
  if (auto* runner = GetComponent<CharController>()) runner->SetSpeedParticle(false);
  if (LevelManager* levels = LevelManager::instance) levels->RagdollAllEndGameChars();
  if (KiteSDK::SoundManager* sound = KiteSDK::SoundManager::instance) sound->Play(KiteSDK::WhichSound::Success, -1.0f);

  Utils::TryStopRoutine(*this, degradeRoutine);
  // A hit on a bar of 0.08 arrives here with 0.08 still in it. showingBar_ stays set, so
  // LateUpdate goes on to draw the bar empty.
  imgFillAmount = 0.0f;
  isActive = false;

  if (engine::Animator* model = c_Animator.Get()) {
    GameObject& body = model->gameObject();
    const engine::Vector3 turned = body.transform().eulerAngles() + engine::Vector3{0.0f, 180.0f, 0.0f};
    StartCoroutine(Utils::RotateTo(body, turned, 0.15f, {}, {}, false));
    model->Play(anim_names::kFall);
  }
}

// Leaves isActive alone: the root keeps moving at the speed reached so far until something else
// clears that flag.
void EndGameController::StopDegration() {
  if (auto* runner = GetComponent<CharController>()) runner->SetSpeedParticle(false);
  Utils::TryStopRoutine(*this, speedUpRoutine);
  Utils::TryStopRoutine(*this, degradeRoutine);
}

int EndGameController::GetCurrentPointLine() const {
  // Whole tens of distance: 19.9 gives 1 and pays the minimum of 30, 20 gives 2 and pays 60, 96.45
  // gives 9 and pays 270.
  const int tens = static_cast<int>(std::floor(distanceOnPathTravelled / 10.0f));
  return tens < 2 ? 30 : 30 * tens;
}

void EndGameController::OnLevelRefresh() {
  Utils::TryStopRoutine(*this, degradeRoutine);
  isActive = false;
  // From here on LateUpdate no longer overwrites the fill of the runner's head bar.
  showingBar_ = false;
  if (GameObject* hint = tutorial.Get()) hint->SetActive(false);
  if (GameObject* panel = uIDirPanel.Get()) panel->SetActive(false);
}

void EndGameController::OnDestroy() {
  // Another controller may have started a duel since and taken Instance over; its entry must
  // survive.
  if (Instance == this) Instance = nullptr;
}

void EndGameController::FixedUpdate() {
  if (!isActive || !my_path) return;
  distanceOnPathTravelled += speedOnPath * engine::Time::deltaTime();
  // The pose is set outright from the distance, so whatever else moved the root is overwritten
  // while the duel is active.
  transform().SetPositionAndRotation(my_path->GetPointAtDistance(distanceOnPathTravelled),
                                     my_path->GetRotationAtDistance(distanceOnPathTravelled));
}

void EndGameController::Update() {
  if (GameManager::gameState != GameStates::Play || !isActive) return;
  if (engine::Input::GetMouseButtonDown(0)) mouseStartPos = PointerPosition();
  // The release frame counts too, so the last stretch of a quick swipe is not lost.
  if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonUp(0)) {
    swipeDir = ReadSwipe(engine::Input::mousePosition().x - mouseStartPos.x);
    for (auto& mark : uIElems)
      if (engine::Image* image = mark.Get()) Utils::SetImageAlpha(*image, 0.5f);
  }
}

void EndGameController::LateUpdate() {
  if (showingBar_) ShowBar();
}

void EndGameController::ShowBar() const {
  if (engine::Image* bar = duelBar.Get()) bar->SetFillAmount(imgFillAmount);
  if (engine::Image* bar = headBar_.Get()) bar->SetFillAmount(imgFillAmount);
}

void EndGameController::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("EndGameHoop")) return;
  engine::Log::Info("Entered HERE");
  // Stops the movement and the swipe reading only; the drain routine is not touched.
  isActive = false;
}
