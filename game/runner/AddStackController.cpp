#include "game/runner/AddStackController.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/runner/CharController.h"
#include "sdk/data/DataModel.h"
#include "sdk/services/AdManager.h"
#include "sdk/services/Reward.h"

using KiteSDK::AdManager;
using KiteSDK::Reward;

void AddStackController::OnLevelInit() {
  // The first two authored levels teach the run without the video.
  gameObject().SetActive(KiteSDK::DataModel::InGameLevel().Value() > 1);
}

void AddStackController::OnLevelRefresh() {
  if (CharController* runner = CharController::Instance) runner->StopCoroutine(watch_);
  watch_ = {};
  gameObject().SetActive(true);
}

void AddStackController::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  CharController* runner = CharController::Instance;
  if (!runner) return;
  AdManager* ads = AdManager::instance;
  if (!ads || !ads->IsRewardedReady()) {
    // The toast service shows "TRY AGAIN" here once it lands.
    engine::Log::Info("video stack: no rewarded video ready (TRY AGAIN)");
    if (engine::Trace::On())
      engine::Trace::Event("video-placement").Str("placement", "video-stack").Bool("ready", false);
    runner->isLocked = false;
    return;
  }
  gameObject().SetActive(false);
  if (engine::Trace::On()) engine::Trace::Event("video-placement").Str("placement", "video-stack").Bool("ready", true);
  runner->OnAdStackHit();
  Reward::justWatchedVideoAds = true;
  Reward::type = KiteSDK::AdType::BallStackHit;
  // The reward and the watch share one record, so the watch knows whether the reward ran, and a
  // reward still held after its video closed (the holder is never cleared) cannot pay again.
  auto video = std::make_shared<VideoState>();
  Reward::callback = [video] {
    if (video->closed || video->rewarded) return;
    video->rewarded = true;
    if (CharController* c = CharController::Instance) c->OnStackHitAdEnded(true);
  };
  ads->ShowRewardedVideo();
  // NOTE: a video closed before its end runs no reward, and nothing else would release the
  // runner: the watch lets it run on (power unchanged) as soon as the video is off the screen.
  // It runs on the runner, since this stack is hidden (and its routines with it).
  watch_ = runner->StartCoroutine(WatchVideo(video));
}

engine::Routine AddStackController::WatchVideo(std::shared_ptr<VideoState> video) {
  co_await engine::WaitWhile([] { return AdManager::instance && AdManager::instance->IsVideoShowing(); });
  video->closed = true;
  if (!video->rewarded) OnVideoClosedWithoutReward();
}

void AddStackController::OnVideoClosedWithoutReward() {
  if (CharController* runner = CharController::Instance) runner->OnStackHitAdEnded(false);
}
