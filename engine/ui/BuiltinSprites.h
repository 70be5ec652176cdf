#pragma once
// Shapes and icons drawn in code (no picture files): anti-aliased from distance functions into
// one atlas at start-up.
#include <memory>

#include "engine/ui/Sprite.h"

namespace engine {

enum class UiShape {
  Square,        // plain white, for flat rectangles
  RoundedPanel,  // white rounded rectangle, sliced (corners keep their radius at any size)
  Circle,
  Ring,
  SoftCircle,  // white disc fading to its edge (glows, soft shadows)
  GoldCoin,
  Diamond,
  Key,
  Chest,
  Lock,
  PlayVideo,
  Count
};

class BuiltinSprites {
 public:
  static std::shared_ptr<Sprite> Get(UiShape shape);
  /// The atlas all of them live in.
  static std::shared_ptr<Texture> Atlas();
};

}  // namespace engine
