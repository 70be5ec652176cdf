#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/WorldSystem.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class GameObject;
class TweenHost;

/// One running tween: the record the library keeps in its list and attaches to the object.
struct TweenRecord {
  std::string id;
  std::string exceptId;
  bool cannotStop = false;
  GameObject* owner = nullptr;
  std::unique_ptr<TweenTarget> target;
  float time = 1.0f;
  float delay = 0.0f;
  EaseType ease = EaseType::Linear;
  bool ignoreTimeScale = false;
  TweenCallback onStart, onComplete;
  std::shared_ptr<bool> onStartAlive, onCompleteAlive;  // the callbacks' target objects
  float elapsed = 0.0f;                                 // seconds since the call, the delay included
  std::int64_t startFrame = 0;
  bool started = false;
  bool ended = false;
};

/// The tween library of one World. Tweens advance once per frame after LateUpdate, in the order
/// they were started (so of two tweens on one value the newer one has the last word).
///
/// NOTE: a tween started during a frame first moves in the next frame, so a 1 s tween started
/// at game time T ends in the first frame at or after T + 1 s. A tween on an inactive object
/// waits (neither its time nor its delay runs) until the object is active again.
class TweenSystem : public WorldSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  void LateFrame() override;
  /// Moves every tween on by `dt` game seconds (`unscaledDt` real ones for the tweens that
  /// ignore the time scale); `frame` tells which tweens were started during this very frame.
  void Advance(float dt, float unscaledDt, std::int64_t frame);

  /// Starts a tween of `target` attached to `owner`; returns its id. Throws on a negative or
  /// non-finite time or delay.
  std::string Start(GameObject& owner, std::unique_ptr<TweenTarget> target, TweenArgs args);

  /// Plain stop of every tween on `obj`: each ends except one that cannot be stopped from outside,
  /// and except one whose except-id equals its id, which is spared this once and has its
  /// except-id cleared. Ended tweens stay where they are (a shake goes back to where it began)
  /// and call nothing.
  void Stop(GameObject& obj);
  /// Force stop: every tween on `obj` ends.
  void ForceStop(GameObject& obj);

  bool IsRunning(std::string_view id) const;
  std::size_t Count(const GameObject& obj) const;
  std::size_t RunningCount() const;

  /// Random numbers for shakes; seeded alike in every world, so headless runs repeat.
  std::mt19937& random() { return random_; }

  static TweenSystem& Current();

 private:
  friend class TweenHost;
  TweenHost& HostOf(GameObject& obj);
  void End(TweenRecord& r);
  static std::string Describe(const TweenRecord& r);
  /// Applies `t` to the tween's target, guarded; false (and the tween ended) when it threw.
  bool Drive(TweenRecord& r, float t);
  void Fire(const TweenCallback& cb, const std::shared_ptr<bool>& alive, TweenRecord& r, const char* what);
  void Compact();
  void HostGone(TweenHost& host);

  std::vector<std::unique_ptr<TweenRecord>> running_;
  std::vector<TweenHost*> hosts_;
  std::mt19937 random_;
  bool advancing_ = false;
};

}  // namespace engine
