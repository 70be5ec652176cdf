#include "sdk/motion/KiteCoroutine.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"

namespace KiteSDK {

KiteCoroutine::KiteCoroutine(float duration) : _duration(duration) { _token = _cancellationTokenSource.Token(); }

void KiteCoroutine::Run(std::function<void()> action) {
  if (_token.IsCancellationRequested() || !engine::Application::isPlaying() ||
      _cancellationTokenSource.IsCancellationRequested())
    return;
  // NOTE: whole milliseconds, truncated toward zero; a negative delay is refused by the scheduler,
  // so its action never runs.
  const float ms = _duration * 1000.0f;
  const auto whole = std::isfinite(ms) ? static_cast<std::int64_t>(ms) : std::int64_t{-1};
  engine::DelayScheduler::Main().Delay(whole, _token, [action = std::move(action)]() {
    if (!action || !engine::Application::isPlaying()) return;
    // An error of the action is the caller's; it is reported like any unhandled error of a
    // background wait and does not take the frame down with it.
    try {
      action();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("unhandled error in a delayed action: ") + e.what());
    } catch (...) {
      engine::Log::Error("unhandled non-standard error in a delayed action");
    }
  });
}

void KiteCoroutine::Stop() { _cancellationTokenSource.Cancel(); }

}  // namespace KiteSDK
