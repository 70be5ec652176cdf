/*
 * Runs one placeholder video at a time. ShowRewardedVideo raises showing_ and starts PlayVideo,
 * which counts down and then calls FinishVideo or CloseVideo, the same two entry points open to
 * outside callers. Both lead to OnVideoDismiss, which hides the panel and runs Reward::callback if
 * the video was earned, so a placement must have filled the callback by then.
 */
#include "sdk/services/AdManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "sdk/services/Reward.h"

namespace KiteSDK {

void AdManager::Awake() {
  if (instance && instance != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
}

void AdManager::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here; the test keeps it from clearing the
  // registered manager.
  if (instance == this) instance = nullptr;
}

void AdManager::Init() {
  isRewardedCompleted = false;
  if (engine::GameObject* panel = videoPanel.Get()) panel->SetActive(false);
}

void AdManager::LoadBanner() {
  // The desktop game shows no banner; the placeholder is the rewarded video only.
}

void AdManager::HideBanner() {}

void AdManager::ShowRewardedVideo() {
  if (!IsRewardedReady() || showing_) return;
  if (engine::Trace::On()) engine::Trace::Event("video").Str("what", "shown").Num("seconds", videoSeconds);
  showing_ = true;
  isRewardedCompleted = false;
  if (engine::GameObject* panel = videoPanel.Get()) panel->SetActive(true);
  engine::Log::Info("rewarded video: showing the placeholder");
  videoRoutine_ = StartCoroutine(PlayVideo());
}

engine::Routine AdManager::PlayVideo() {
  // Real seconds: a video is not slowed by the game's time scale.
  const bool closedEarly = closeAfterSeconds >= 0.0f && closeAfterSeconds < videoSeconds;
  const float end = closedEarly ? closeAfterSeconds : videoSeconds;
  // With 5 seconds the countdown shows 5, 4, 3, 2, 1. Closing at 2.5 shows 5, 4, 3 and waits 1, 1
  // and 0.5 seconds, so the last wait ends exactly at the close.
  for (float shown = 0.0f; shown < end; shown += 1.0f) {
    if (onCountdown) onCountdown(static_cast<int>(std::ceil(videoSeconds - shown)));
    co_await engine::WaitForSecondsRealtime(end - shown >= 1.0f ? 1.0 : end - shown);
  }
  if (closedEarly)
    CloseVideo();
  else
    FinishVideo();
}

void AdManager::FinishVideo() {
  if (!showing_) return;
  if (engine::Trace::On()) engine::Trace::Event("video").Str("what", "watched");
  isRewardedCompleted = true;  // the provider's "earned" comes before its "closed"
  // When the call comes from outside, a countdown left running could go on to end the next video.
  StopCoroutine(videoRoutine_);
  OnVideoDismiss();
}

void AdManager::CloseVideo() {
  if (!showing_) return;
  if (engine::Trace::On()) engine::Trace::Event("video").Str("what", "closed-early");
  StopCoroutine(videoRoutine_);
  OnVideoDismiss();
}

void AdManager::OnVideoDismiss() {
  // Cleared before the reward runs, because ShowRewardedVideo returns at once while it is set and
  // a reward may ask for another video.
  showing_ = false;
  if (engine::GameObject* panel = videoPanel.Get()) panel->SetActive(false);
  const bool earned = isRewardedCompleted;
  isRewardedCompleted = false;
  // A copy: the reward may start another placement, which replaces the callback.
  if (engine::Trace::On()) engine::Trace::Event("video").Str("what", "dismissed").Bool("earned", earned);
  if (earned && Reward::callback) {
    auto reward = Reward::callback;
    reward();
  }
}

}  // namespace KiteSDK
