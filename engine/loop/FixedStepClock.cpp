#include "engine/loop/FixedStepClock.h"

#include <algorithm>

namespace engine {
namespace {
// Slack for comparing accumulated double time against float steps: 50 frames of 0.02 s must
// pay 50 steps although the float step is not exactly 0.02.
constexpr double kTimeSlack = 1e-7;
}  // namespace

double FixedStepClock::BeginFrame(double realSeconds, double maximumDeltaSeconds, double timeScale) {
  if (!(realSeconds >= 0.0)) realSeconds = 0.0;
  const double scaled = std::min(realSeconds, maximumDeltaSeconds) * timeScale;
  accumulator_ += scaled;
  steps_ = 0;
  return scaled;
}

bool FixedStepClock::TakeStep(double stepSeconds) {
  if (!(stepSeconds > 0.0) || accumulator_ + kTimeSlack < stepSeconds) return false;
  if (steps_ == kMaxStepsPerFrame) {
    accumulator_ = 0.0;
    return false;
  }
  accumulator_ = std::max(0.0, accumulator_ - stepSeconds);
  ++steps_;
  return true;
}

float FixedStepClock::BlendFactor(double stepSeconds) const {
  if (!(stepSeconds > 0.0)) return 0.0f;
  return static_cast<float>(std::clamp(accumulator_ / stepSeconds, 0.0, 1.0));
}

}  // namespace engine
