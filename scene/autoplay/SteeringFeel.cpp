#include "scene/autoplay/SteeringFeel.h"

#include <cmath>

namespace {
// A first guess: a thumb's sweep of a third of the screen crosses the road.
constexpr float kScreenWidthsPerUnit = 28.8f;
// Samples before the fit replaces the guess, and how often it is redone after that.
constexpr int kFirstFit = 24;
constexpr int kRefitEvery = 30;
}  // namespace

SteeringFeel::SteeringFeel(float screenWidth) : pixelsPerUnit_(screenWidth / kScreenWidthsPerUnit) {}

void SteeringFeel::BeginTouch(float finger, float runnerX) {
  finger0_ = finger;
  x0_ = runnerX;
}

void SteeringFeel::Observe(float finger, float before, float after, float dt) {
  if (!(dt > 0.0f)) return;
  const double a = dt * (x0_ - before), b = dt * (finger - finger0_), c = dt;
  const double y = after - before;
  const double row[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m_[static_cast<std::size_t>(i * 3 + j)] += row[i] * row[j];
    v_[static_cast<std::size_t>(i)] += row[i] * y;
  }
  ++samples_;
  if (samples_ == kFirstFit || (samples_ > kFirstFit && samples_ % kRefitEvery == 0)) Refit();
}

void SteeringFeel::Refit() {
  const auto& m = m_;
  const double det =
      m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
  // A fit from frames that barely moved the finger (or the runner) says nothing yet.
  if (!(std::fabs(det) > 1e-18)) return;
  auto solve = [&](int column) {
    std::array<double, 9> k = m;
    for (int r = 0; r < 3; ++r) k[static_cast<std::size_t>(r * 3 + column)] = v_[static_cast<std::size_t>(r)];
    return (k[0] * (k[4] * k[8] - k[5] * k[7]) - k[1] * (k[3] * k[8] - k[5] * k[6]) +
            k[2] * (k[3] * k[7] - k[4] * k[6])) /
           det;
  };
  const double rate = solve(0), gain = solve(1), offset = solve(2);
  if (!(rate > 0.1) || !(gain > 1e-6)) return;
  const double perUnit = rate / gain;
  if (!std::isfinite(perUnit) || perUnit < 1.0 || perUnit > 1e5) return;
  rate_ = static_cast<float>(rate);
  pixelsPerUnit_ = static_cast<float>(perUnit);
  bias_ = static_cast<float>(-offset / rate);
  fitted_ = true;
}

float SteeringFeel::FingerFor(float targetX) const { return finger0_ + (targetX - x0_ + bias_) * pixelsPerUnit_; }

float SteeringFeel::AimOf(float finger) const { return x0_ + (finger - finger0_) / pixelsPerUnit_ - bias_; }
