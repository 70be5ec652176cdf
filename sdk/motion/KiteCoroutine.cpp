#include "sdk/motion/KiteCoroutine.h"

#include <cmath>
#include <cstdint>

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
    // An error of the action is the caller's; the scheduler reports it like any failing
    // delayed action and the frame goes on.
    if (action && engine::Application::isPlaying()) action();
  });
}

void KiteCoroutine::Stop() { _cancellationTokenSource.Cancel(); }

}  // namespace KiteSDK
