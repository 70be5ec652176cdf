/*
 * Turns a tween's linear progress into eased progress with one closed formula per curve. Progress
 * is clamped first, then a switch picks the formula; nothing is stored between calls. The in-out
 * curves use one formula below 0.5 and another from there on, and the three bounce curves share a
 * single helper.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {
constexpr float kBack = 1.70158f;
// Larger than kBack because the in-out formula halves its result: with this factor each half still
// overshoots by about 0.1, as the one-sided curves do.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with one steepness, each shifted so that neighbours meet at 1. The second spans
// 1/2.75 to 2/2.75 and is lowest in the middle, at 0.75; for t = 0.5 it gives 7.5625 * 0.04545^2 +
// 0.75, about 0.766.
float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Easing::Evaluate(EaseType type, float t) {
  using Mathf::PI;
  // The ends are returned exactly because some formulas miss them: EaseInExpo would give 2^-10,
  // about 0.001, at 0, and EaseOutExpo about 0.999 at 1.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (type) {
    case EaseType::Linear:
      return t;
    case EaseType::EaseInQuad:
      return t * t;
    case EaseType::EaseOutQuad:
      return 1 - (1 - t) * (1 - t);
    case EaseType::EaseInOutQuad:
      // At t = 0.25 this gives 0.125 and at 0.75 it gives 0.875: the second half mirrors the
      // first.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case EaseType::EaseInCubic:
      return t * t * t;
    case EaseType::EaseOutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case EaseType::EaseInOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case EaseType::EaseInQuart:
      return t * t * t * t;
    case EaseType::EaseOutQuart:
      return 1 - std::pow(1 - t, 4.0f);
    case EaseType::EaseInOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case EaseType::EaseInQuint:
      return t * t * t * t * t;
    case EaseType::EaseOutQuint:
      return 1 - std::pow(1 - t, 5.0f);
    case EaseType::EaseInOutQuint:
      return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case EaseType::EaseInSine:
      return 1 - std::cos(t * PI / 2);
    case EaseType::EaseOutSine:
      return std::sin(t * PI / 2);
    case EaseType::EaseInOutSine:
      return -(std::cos(PI * t) - 1) / 2;
    case EaseType::EaseInExpo:
      return std::pow(2.0f, 10 * t - 10);
    case EaseType::EaseOutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case EaseType::EaseInOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case EaseType::EaseInCirc:
      return 1 - std::sqrt(1 - t * t);
    case EaseType::EaseOutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case EaseType::EaseInOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case EaseType::EaseInBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case EaseType::EaseOutBack:
      return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
    case EaseType::EaseInOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case EaseType::EaseInElastic:
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * PI / 3));
    // The sine repeats every 0.3 of progress while the power of two shrinks it. At t = 0.15 the
    // sine is 1, so the value is 1 + 2^-1.5, about 1.35.
    case EaseType::EaseOutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * PI / 3)) + 1;
    case EaseType::EaseInOutElastic: {
      const float c = 2 * PI / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case EaseType::EaseInBounce:
      return 1 - OutBounce(1 - t);
    case EaseType::EaseOutBounce:
      return OutBounce(t);
    case EaseType::EaseInOutBounce:
      // Each half runs a full bounce at double speed, scaled to half height: t = 0.25 gives (1 -
      // 0.766) / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

}  // namespace engine
