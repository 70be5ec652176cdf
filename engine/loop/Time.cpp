/*
 * Guards the writable settings of the shared clock: each setter rejects a bad value by throwing
 * before it stores anything, so the old setting survives.
 */
#include "engine/loop/Time.h"

#include <stdexcept>

#include "engine/core/Trace.h"

namespace engine {

void Time::SetFixedDeltaTime(float s) {
  // Written as a negation so that NaN, which fails every comparison, is refused as well.
  if (!(s > 0.0f)) throw std::invalid_argument("fixed step must be greater than 0");
  if (Trace::On() && s != fixedDeltaTime_) Trace::Event("fixed-step").Num("from", fixedDeltaTime_).Num("to", s);
  fixedDeltaTime_ = s;
}

void Time::SetTimeScale(float s) {
  // Zero passes: FixedStepClock::BeginFrame then adds nothing to the debt, which freezes scaled
  // time.
  if (!(s >= 0.0f)) throw std::invalid_argument("time scale must be 0 or more");
  if (Trace::On() && s != timeScale_) Trace::Event("time-scale").Num("from", timeScale_).Num("to", s);
  timeScale_ = s;
}

void Time::SetMaximumDeltaTime(float s) {
  if (!(s > 0.0f)) throw std::invalid_argument("maximum frame time must be greater than 0");
  maximumDeltaTime_ = s;
}

void Time::Reset() {
  deltaTime_ = 0.0f;
  unscaledDeltaTime_ = 0.0f;
  time_ = 0.0;
  fixedTime_ = 0.0;
  unscaledTime_ = 0.0;
  fixedDeltaTime_ = 0.02f;
  stepDeltaTime_ = 0.02f;
  timeScale_ = 1.0f;
  maximumDeltaTime_ = 1.0f / 3.0f;
  frameCount_ = 0;
  inFixedStep_ = false;
  fixedAlpha_ = 0.0f;
}

}  // namespace engine
