// The runner's lifecycle, its movement along the track and the drag steering. Power, models and
// the head bar are in CharControllerPower.cpp; hoops, jump pads and the finish in
// CharControllerJumps.cpp.
#include "game/runner/CharController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/endgame/EndGameController.h"
#include "game/flow/GameManager.h"
#include "game/runner/FailController.h"
#include "game/runner/SmoothCamFollower.h"
#include "game/ui/UIController.h"
#include "game/ui/UIManager.h"
#include "game/utils/Utils.h"
#include "sdk/data/DataModel.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
bool InPlay() { return GameManager::gameState == GameStates::Play; }
}  // namespace

void CharController::Awake() {
  if (Instance && Instance != this) {
    engine::Log::Error("Instacen of " + TypeName() + " has multiple intances");
    return;
  }
  Instance = this;
  registered_ = true;
  // The root moves in the fixed step; it is drawn blended between its last two steps.
  transform().SetInterpolate(true);
}

void CharController::OnDestroy() {
  if (registered_ && Instance == this) Instance = nullptr;
}

void CharController::SetInputSpeedDivider() {
  inputSpeedDivider =
      KiteSDK::DataModel::InputDividerFactor().Value() * static_cast<float>(engine::Screen::width()) / 1440.0f;
}

// --- Per step and per frame ---

void CharController::FixedUpdate() {
  if (!InPlay()) return;
  if (endGameMove) {
    ReadPointer();
    if (SmoothCamFollower::Instance && charTransform)
      SmoothCamFollower::Instance->SetCamPosition(charTransform->localPosition());
  }
  if (gameOver) return;
  // NOTE: the two are independent on purpose: between a landing and the end of the drop
  // animation both hold and the runner covers two steps per step.
  if (justMove) MoveOnPath();
  if (!isLocked) MoveOnPath();
}

void CharController::Update() {
  if (!InPlay() || gameOver || isLocked || runEnded) return;
  ReadPointer();
  engine::Transform* ct = charTransform.Get();
  if (!ct) return;
  if (airJumpHit && !isInputDown) {
    charNextPos.y = GetAirTime(distanceOnPathTravelled - currentDistance, totalDistance);
    // A fixed share of the remaining way per frame, as the flight was tuned.
    ct->SetLocalPosition(Vector3::Lerp(ct->localPosition(), charNextPos, 0.35f));
  }
  if (SmoothCamFollower::Instance) SmoothCamFollower::Instance->SetCamPosition(ct->localPosition());
  if (engine::Transform* pack = currentCharPack.Get())
    pack->SetLocalRotation(Quaternion::Lerp(pack->localRotation(), Quaternion::identity(), 0.05f));
}

void CharController::ReadPointer() {
  if (engine::Input::GetMouseButtonDown(0)) {
    const bool overInterface = UIController::Instance && UIController::Instance->UIEventCheck();
    if (!overInterface) OnMouseInputDown();
  }
  if (engine::Input::GetMouseButton(0) && isInputDown) OnMouseInputDrag();
  if (engine::Input::GetMouseButtonUp(0)) isInputDown = false;
}

// --- Steering ---

void CharController::OnMouseInputDown() {
  if (engine::Transform* ct = charTransform.Get()) player_StartPos = ct->localPosition();
  const engine::Vector2 p = engine::Input::mousePosition();
  mouseOnInputDownPos = Vector3(p.x, p.y, 0.0f);
  isInputDown = true;
  previousXPos = player_StartPos.x;
}

void CharController::OnMouseInputDrag() {
  engine::Transform* ct = charTransform.Get();
  if (!ct) return;
  const float pointerTravel = engine::Input::mousePosition().x - mouseOnInputDownPos.x;
  // NOTE: the lane width is taken off the pointer travel before the division, so a touch that
  // does not move aims a little left of where it began; the feel was tuned with it.
  const float targetX = engine::Mathf::Clamp(
      player_StartPos.x + (pointerTravel - (posXMax - posXMin)) / inputSpeedDivider, posXMin, posXMax);
  countCheck += 1;
  if (countCheck > 5) {
    yRot = (targetX - previousXPos) * 15.0f / 0.9166667f;
    previousXPos = targetX;
    countCheck = 0;
  }
  RotatePlayer();
  const Vector3 local = ct->localPosition();
  charNextPos = Vector3(targetX, local.y, local.z);
  if (airJumpHit) charNextPos.y = GetAirTime(distanceOnPathTravelled - currentDistance, totalDistance);
  const float share = engine::Mathf::Clamp(charMovementMultiplayer * engine::Time::deltaTime(), 0.0f, 1.0f);
  ct->SetLocalPosition(Vector3::Lerp(ct->localPosition(), charNextPos, share));
}

void CharController::RotatePlayer() {
  engine::Transform* pack = currentCharPack.Get();
  if (!pack) return;
  const Vector3 e = pack->localEulerAngles();
  if (e.y == 0.0f && yRot == 0.0f) return;
  if (yRot < 0.0f)
    yRot = std::min(yRot + 0.25f, 0.0f);
  else if (yRot > 0.0f)
    yRot = std::max(yRot - 0.25f, 0.0f);
  yRot = engine::Mathf::Clamp(yRot, -30.0f, 30.0f);
  pack->SetLocalRotation(Quaternion::Lerp(pack->localRotation(), Quaternion::Euler(e.x, yRot, e.z), 0.35f));
}

void CharController::MoveOnPath() {
  distanceOnPathTravelled += speedOnPath * engine::Time::deltaTime();
  PlaceOnPath();
}

void CharController::PlaceOnPath() {
  if (!bezierPath) return;
  transform().SetPositionAndRotation(bezierPath->GetPointAtDistance(distanceOnPathTravelled),
                                     bezierPath->GetRotationAtDistance(distanceOnPathTravelled));
}

// --- Level contract ---

void CharController::OnLevelInit() {
  FillCharsBar();
  if (engine::ParticleSystem* p = speedParticle.Get()) p->Stop();
  if (SmoothCamFollower::Instance) SmoothCamFollower::Instance->ResetCamPos();
  if (engine::GameObject* model0 = chars[0].Get()) charAnimator = model0->GetComponent<engine::Animator>();
  endGameController = GetComponent<EndGameController>();
  failController = GetComponent<FailController>();
  ShowHeadBar(true);
  airJumpHit = false;
  engine::Time::SetTimeScale(1.0f);
  engine::Time::SetFixedDeltaTime(0.02f);
  startPath = bezierPath;
  runEnded = isInputDown = endGameMove = gameOver = justMove = false;
  isLocked = true;
  turnCompleted = true;
  for (const engine::ObjectRef& c : chars)
    if (engine::GameObject* model = c.Get()) model->transform().SetRotation(Quaternion::identity());
  SetPlayerAnimationState(PlayerAnimationStates::IDLE);
  powerSteps = {15, 35, 60, 90, 100};
  speedOnPath = 9.0f;
  totalPowerAmount = powerStepCounter = failCounter = 0;
  ShowCape(false);
  OpenCurrentBall();
  if (UIManager::Instance) UIManager::Instance->UpdateBoosterText(GameManager::MyFinalStatus() + 2);
  if (GameManager::instance)
    if (engine::GameObject* hint = GameManager::instance->tutorial.Get()) hint->SetActive(true);
  UpdatePlayerUI(true);
  // NOTE: the level's own path may start elsewhere than the last one did; the runner waits on the
  // start screen at the start of the path it is about to run, not where the last level left it.
  distanceOnPathTravelled = 0.0f;
  PlaceOnPath();
  transform().Teleport();
}

void CharController::OnLevelRefresh() {
  Utils::TryStopRoutine(*this, cor);
  Utils::TryStopRoutine(*this, camShakeRoutine);
  Utils::TryStopRoutine(*this, uIUpdateRoutine);
  Utils::TryStopRoutine(*this, slowMotionRoutine_);
  if (EndGameController* eg = endGameController.Get()) eg->OnLevelRefresh();
  for (const engine::ObjectRef& c : chars)
    if (engine::GameObject* model = c.Get()) model->transform().SetRotation(Quaternion::identity());
  bezierPath = startPath;
  distanceOnPathTravelled = 0.0f;
  totalPowerAmount = powerStepCounter = failCounter = 0;
  if (engine::Image* fill = frontImage.Get()) fill->SetFillAmount(0.0f);
  airJumpHit = runEnded = gameOver = justMove = false;
  isLocked = true;
  turnCompleted = true;
  SetPlayerAnimationState(PlayerAnimationStates::IDLE);
  CloseChars();
  ShowHeadBar(false);
  if (engine::GameObject* model = ActiveModel()) model->SetActive(true);
  if (engine::ParticleSystem* p = dustP.Get()) p->Stop();
  if (engine::Transform* ct = charTransform.Get()) {
    ct->SetLocalPosition(Vector3::zero());
    ct->SetLocalRotation(Quaternion::identity());
    ct->SetInterpolate(false);
  }
  if (engine::Transform* pack = currentCharPack.Get()) pack->SetLocalRotation(Quaternion::identity());
  PlaceOnPath();
  transform().Teleport();
}

// --- Queries ---

engine::Animator* CharController::GetCurrentAnimator() const { return charAnimator.Get(); }

FailController* CharController::GetFailController() const { return failController.Get(); }

Vector3 CharController::GetCurrentCharP() const {
  engine::Transform* ct = charTransform.Get();
  return ct ? ct->position() : transform().position();
}

engine::GameObject* CharController::ActiveModel() const {
  engine::Animator* a = charAnimator.Get();
  return a ? &a->gameObject() : nullptr;
}
