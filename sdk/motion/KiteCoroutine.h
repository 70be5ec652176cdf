#pragma once
// A delayed action on the wall clock: it waits real seconds (the time scale does not stretch it),
// runs on the main thread between frames, and can be cancelled. Timer::RunAfter makes one.
#include <functional>
#include <utility>

#include "engine/scene/DelayScheduler.h"

namespace KiteSDK {

class KiteCoroutine {
 public:
  /// Starts nothing; `duration` is in real seconds.
  explicit KiteCoroutine(float duration);

  /// Runs `action` once `_duration` seconds have passed, unless stopped first. Returns at once.
  /// Every Run of one object is an independent wait sharing the object's cancellation.
  void Run(std::function<void()> action);
  template <class T>
  void Run(std::function<void(T)> action, T value) {
    if (!action) {
      Run(std::function<void()>{});
      return;
    }
    Run(std::function<void()>([action = std::move(action), value = std::move(value)]() { action(value); }));
  }

  /// Abandons every pending and later Run of this object. Harmless after the action ran.
  void Stop();

  float duration() const { return _duration; }
  bool IsStopped() const { return _cancellationTokenSource.IsCancellationRequested(); }

 private:
  engine::CancellationToken _token;
  engine::CancellationSource _cancellationTokenSource;
  float _duration;  // seconds of real time
};

}  // namespace KiteSDK
