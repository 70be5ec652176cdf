#pragma once
// The rewarded video of the desktop game: an on-screen placeholder, a panel counting down that
// the player can watch to the end (the reward runs) or close early (nothing is granted). Whether
// a video is ready is a setting tests control.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/ObjectRef.h"

namespace KiteSDK {

class AdManager : public engine::Component {
 public:
  /// The first one registers and lives for the run; a later one destroys its own object.
  static inline AdManager* instance = nullptr;
  /// The video on screen now has earned its reward.
  static inline bool isRewardedCompleted = false;

  std::string TypeName() const override { return "AdManager"; }

  /// Whether a rewarded video is available (the provider's readiness; tests set it).
  bool rewardedReady = true;
  /// Real seconds a placeholder video lasts.
  float videoSeconds = 5.0f;
  /// A scripted viewer (--video-watch early) closes each video this many real seconds in, before
  /// it is earned; negative: nobody but the player closes it, and it runs to its end by itself.
  float closeAfterSeconds = -1.0f;
  /// The placeholder panel (built by the scene); shown while a video plays.
  engine::ObjectRef videoPanel;
  /// Called with the seconds left while a video plays, to draw the countdown.
  std::function<void(int)> onCountdown;

  void Awake() override;
  void OnDestroy() override;

  void Init();
  void LoadBanner();
  void HideBanner();
  bool IsRewardedReady() const { return rewardedReady; }
  void ShowRewardedVideo();
  /// The video closed: runs the reward if it was earned.
  void OnVideoDismiss();
  bool IsVideoShowing() const { return showing_; }
  /// The player closes the video before its end: no reward.
  void CloseVideo();
  /// The video runs to its end (what the countdown does by itself): the reward is earned.
  void FinishVideo();

 private:
  engine::Routine PlayVideo();
  engine::Coroutine videoRoutine_;
  bool showing_ = false;
};

}  // namespace KiteSDK
