/*
 * Eases the camera each frame towards a target that SetCamPosition works out from the runner's
 * offset. Shake and GoDown move the same transform, so they raise isShaking to suspend the follow,
 * and their completion callbacks lower it again. ResetCamPos drops all of this and puts the camera
 * back at rest.
 */
#include "game/runner/SmoothCamFollower.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/utils/Utils.h"
#include "sdk/motion/KiteTween.h"

using engine::Vector3;

namespace {
// The runner's lane, which maps onto [minX, maxX].
constexpr float kLaneHalfWidth = 4.85f;
// An air height of kAirHeightForRise raises the camera by kAirRise, up to kMaxY.
constexpr float kAirHeightForRise = 12.67f;
constexpr float kAirRise = 12.0f;
constexpr float kMaxY = 17.5f;
}  // namespace

void SmoothCamFollower::Awake() {
  if (Instance && Instance != this) {
    engine::Log::Error("Instance " + TypeName() + " already exist!");
    return;
  }
  // A second instance returns before this point, so its OnDestroy leaves the registered one in
  // place.
  Instance = this;
  registered_ = true;
}

void SmoothCamFollower::OnDestroy() {
  if (registered_ && Instance == this) Instance = nullptr;
}

void SmoothCamFollower::LateUpdate() {
  if (isShaking) return;
  engine::Transform& t = transform();
  // Covers a share of the remaining way: at 60 frames a second, 6 / 60 is a tenth per frame.
  t.SetLocalPosition(
      Vector3::Slerp(t.localPosition(), Vector3(newCamX, newCamY, kRestZ), followSpeed * engine::Time::deltaTime()));
}

void SmoothCamFollower::SetCamPosition(Vector3 newPos) {
  // Lane offset 0 gives -2 + 0.5 * 4 = 0, and 4.85 gives 2. A height of 6.335 gives 5.5 + 6 =
  // 11.5; from 12.67 up it stays at 17.5.
  newCamX =
      engine::Mathf::Clamp(minX + (newPos.x + kLaneHalfWidth) / (2.0f * kLaneHalfWidth) * (maxX - minX), minX, maxX);
  newCamY = engine::Mathf::Clamp(kRestY + newPos.y / kAirHeightForRise * kAirRise, kRestY, kMaxY);
}

void SmoothCamFollower::ResetCamPos() {
  // A drop still under way would pull the camera off its start pose after the reset.
  Utils::TryStopRoutine(*this, goDownRoutine);
  goDownRoutine = {};
  isShaking = false;
  newCamX = 0.0f;
  newCamY = kRestY;
  transform().SetLocalPosition(Vector3(0.0f, kRestY, kRestZ));
}

engine::Routine SmoothCamFollower::Shake(float _time) {
  isShaking = true;
  KiteSDK::KiteTween::StopTween(gameObject());
  engine::TweenArgs args;
  args.isLocal = true;
  args.time = _time;
  args.onComplete = engine::TweenCallback([this] { ReturnOrigin(); }, &gameObject());
  engine::Tween::ShakePosition(gameObject(), Vector3(shakeAmount, shakeAmount, shakeAmount), std::move(args));
  // The routine ends after one frame while the tween runs on; ReturnOrigin resumes the follow when
  // it completes.
  co_await engine::NextFrame();
}

void SmoothCamFollower::ReturnOrigin() {
  isShaking = false;
  // Goes back to the resting height, not newCamY; if the runner is in the air, the follow eases up
  // again.
  transform().SetLocalPosition(Vector3(newCamX, kRestY, kRestZ));
  transform().SetLocalEulerAngles(Vector3(kRestPitch, 0.0f, 0.0f));
}

void SmoothCamFollower::GoDown() {
  isShaking = true;
  Utils::TryStopRoutine(*this, goDownRoutine);
  // From the resting height the drop ends at 5.5 - 3 = 2.5. The follow then eases back to its
  // target.
  goDownRoutine = StartCoroutine(Utils::MoveTo(
      gameObject(), Vector3(newCamX, newCamY - yMinus, zOnEnd), animTime, 0.0f, {}, [this] { isShaking = false; }, {},
      true));
}
