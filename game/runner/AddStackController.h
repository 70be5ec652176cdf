#pragma once
// The video stack on the track: a runner that reaches it may watch a rewarded video for two power
// steps. Used at most once per run; hidden in the first two authored levels.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "game/flow/LevelItem.h"

class AddStackController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "AddStackController"; }

  void OnLevelInit() override;
  void OnLevelRefresh() override;
  void OnTriggerEnter(engine::Collider& other) override;
  /// The video closed without its reward: the runner goes on where it stopped, power unchanged.
  static void OnVideoClosedWithoutReward();

 private:
  struct VideoState {
    bool rewarded = false;  // the reward ran
    bool closed = false;    // the video is off the screen
  };
  /// Waits (on the runner) until the video is off the screen.
  static engine::Routine WatchVideo(std::shared_ptr<VideoState> video);
  engine::Coroutine watch_;
};
