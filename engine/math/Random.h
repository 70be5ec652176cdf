#pragma once
// The shared random generator of the game, seeded once (--seed) so a headless run repeats itself.
#include <cstdint>
#include <random>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
 public:
  static void InitState(std::uint32_t seed) { generator().seed(seed); }
  /// A whole number from `minInclusive` to `maxExclusive` excluded; `min` when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// A real number from `min` to `max`, both included (order of the bounds does not matter).
  static float Range(float min, float max);
  /// A real number from 0 to 1, both included.
  static float value() { return Range(0.0f, 1.0f); }
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static std::mt19937& generator();
};

}  // namespace engine
