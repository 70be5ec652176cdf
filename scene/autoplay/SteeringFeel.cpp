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
  yy_ += y * y;
  ++samples_;
  if (samples_ == kFirstFit || (samples_ > kFirstFit && samples_ % kRefitEvery == 0)) Refit();
}

void SteeringFeel::Refit() {
  const auto& m = m_;
  const double det =
      m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
  // A fit from frames that barely moved the finger (or the runner) says nothing yet: measured
  // against the diagonal, so the test does not depend on the units or the frame time.
  const double scale = m[0] * m[4] * m[8];
  if (!(scale > 0.0) || !(det / scale > 1e-4)) return;
  auto solve = [&](int column) {
    std::array<double, 9> k = m;
    for (int r = 0; r < 3; ++r) k[static_cast<std::size_t>(r * 3 + column)] = v_[static_cast<std::size_t>(r)];
    return (k[0] * (k[4] * k[8] - k[5] * k[7]) - k[1] * (k[3] * k[8] - k[5] * k[6]) +
            k[2] * (k[3] * k[7] - k[4] * k[6])) /
           det;
  };
  const double rate = solve(0), gain = solve(1), offset = solve(2);
  // The rule must explain what was watched, or what was watched was not the rule (a runner held
  // at the road's edge, a stumble): then none of it is learnt from.
  const double theta[3] = {rate, gain, offset};
  double fitted = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) fitted += theta[i] * m[static_cast<std::size_t>(i * 3 + j)] * theta[j];
  const double residual = yy_ - 2.0 * (theta[0] * v_[0] + theta[1] * v_[1] + theta[2] * v_[2]) + fitted;
  if (!(yy_ > 0.0) || residual > 1e-3 * yy_) {
    // Watch afresh; the frames to come decide.
    m_ = {};
    v_ = {};
    yy_ = 0.0;
    samples_ = 0;
    return;
  }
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
