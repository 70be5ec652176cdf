#pragma once
#include "engine/tween/EaseType.h"

namespace engine {

class Easing {
 public:
  /// The curve's value at progress `t` (0..1): 0 at the start, 1 at the end. Back and elastic
  /// curves overshoot in between.
  static float Evaluate(EaseType type, float t);
};

}  // namespace engine
