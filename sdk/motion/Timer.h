#pragma once
// Two ways to do something later:
//   - RunAfter: a KiteCoroutine on the wall clock (independent of frames and of the time scale);
//   - TimeSteps: frame routines in game time, returned unstarted so the caller starts them on one
//     of its components (which then owns them: deactivating it ends them) and may keep the handle.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/loop/Time.h"
#include "engine/scene/Coroutine.h"
#include "sdk/motion/KiteCoroutine.h"

namespace KiteSDK {

class Timer {
 public:
  /// In play: a new KiteCoroutine(duration) already running `action`. Outside play: empty.
  static std::shared_ptr<KiteCoroutine> RunAfter(float duration, std::function<void()> action);
  template <class T>
  static std::shared_ptr<KiteCoroutine> RunAfter(float duration, std::type_identity_t<std::function<void(T)>> action,
                                                 T value);

  /// Stops `coroutine`; passing an empty one is the caller's error (std::invalid_argument).
  static void Destroy(const std::shared_ptr<KiteCoroutine>& coroutine);
  static bool TimeCheck() { return false; }

  /// Waits `totalTime` game seconds, then calls `onComplete` (when set).
  static engine::Routine TimeSteps(float totalTime, std::function<void()> onComplete);
  /// The same, calling `onComplete(data)` (the int form is this one with T = int).
  template <class T>
  static engine::Routine TimeSteps(float totalTime, std::type_identity_t<std::function<void(T)>> onComplete, T data);
  /// The stepping form: `onStart`, then every `stepTime` game seconds `onUpdate(elapsed)` with
  /// elapsed already advanced by one step, while the value before the step was at most
  /// `totalTime`; `onComplete` one step after the last update. NOTE: the last update reports a
  /// value above `totalTime`, and a `stepTime` of 0 reports 0 every frame and never completes.
  static engine::Routine TimeSteps(float totalTime, float stepTime, std::function<void()> onStart,
                                   std::function<void(float)> onUpdate, std::function<void()> onComplete);
};

template <class T>
std::shared_ptr<KiteCoroutine> Timer::RunAfter(float duration, std::type_identity_t<std::function<void(T)>> action,
                                               T value) {
  if (!engine::Application::isPlaying()) return nullptr;
  auto coroutine = std::make_shared<KiteCoroutine>(duration);
  coroutine->Run<T>(std::move(action), std::move(value));
  return coroutine;
}

template <class T>
engine::Routine Timer::TimeSteps(float totalTime, std::type_identity_t<std::function<void(T)>> onComplete, T data) {
  co_await engine::WaitForSeconds(totalTime);
  if (onComplete) onComplete(data);
}

}  // namespace KiteSDK
