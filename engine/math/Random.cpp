/*
 * Draws all random values from one shared generator, so the order and number of calls decide every
 * later result.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::generator() {
  static std::mt19937 gen(0x5eed);
  return gen;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns before drawing, leaving the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes its upper bound, hence the minus one: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(generator());
}

float Random::Range(float a, float b) {
  if (a > b) std::swap(a, b);
  // A 24-bit draw mapped onto [0, 1] so both ends can come out.
  std::uint32_t bits = generator()() >> 8;
  float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
  return a + (b - a) * t;
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    // Points in the square's corners are redrawn, which keeps the density even; braces fix the
    // draw order, x before y.
    Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.SqrMagnitude() <= 1.0f) return v;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 v = insideUnitSphere();
    if (v.SqrMagnitude() > 1e-4f) return v.Normalized();
  }
}

}  // namespace engine
