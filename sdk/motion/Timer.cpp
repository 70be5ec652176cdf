/*
 * Implements the wall-clock timer and the game-time frame routines. RunAfter hands back a
 * coroutine that is already running, which the caller can later pass to Destroy; the TimeSteps
 * routines advance only through their waits.
 */
#include "sdk/motion/Timer.h"

#include <stdexcept>

#include "engine/loop/Time.h"

namespace KiteSDK {

std::shared_ptr<KiteCoroutine> Timer::RunAfter(float duration, std::function<void()> action) {
  if (!engine::Application::isPlaying()) return nullptr;
  auto coroutine = std::make_shared<KiteCoroutine>(duration);
  coroutine->Run(std::move(action));
  return coroutine;
}

void Timer::Destroy(const std::shared_ptr<KiteCoroutine>& coroutine) {
  if (!coroutine) throw std::invalid_argument("Timer::Destroy needs a KiteCoroutine, got an empty one");
  coroutine->Stop();
}

// The callback is taken by value so that it lives in the coroutine's frame across the wait.
engine::Routine Timer::TimeSteps(float totalTime, std::function<void()> onComplete) {
  co_await engine::WaitForSeconds(totalTime);
  if (onComplete) onComplete();
}

engine::Routine Timer::TimeSteps(float totalTime, float stepTime, std::function<void()> onStart,
                                 std::function<void(float)> onUpdate, std::function<void()> onComplete) {
  float elapsed = 0.0f;
  if (onStart) onStart();
  for (;;) {
    // Written as "not <=" so a NaN on either side completes instead of stepping forever.
    if (!(elapsed <= totalTime)) {
      if (onComplete) onComplete();
      co_return;
    }
    // With totalTime 1 and stepTime 0.5 the updates report 0.5, 1.0 and 1.5, and completion
    // follows after 1.5 game seconds.
    elapsed += stepTime;
    if (onUpdate) onUpdate(elapsed);
    co_await engine::WaitForSeconds(stepTime);
  }
}

}  // namespace KiteSDK
