#pragma once
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

/// What the visibility test needs of something drawn (a renderer): its object and its world
/// bounds. The render layer's renderers implement it and register with VisibilitySystem.
class VisibilityTarget {
 public:
  virtual ~VisibilityTarget() = default;
  /// The object whose components hear OnBecameVisible / OnBecameInvisible.
  virtual GameObject& VisibilityObject() const = 0;
  /// World-space box around what is drawn; false when there is nothing to draw right now
  /// (a disabled renderer), which counts as not seen.
  virtual bool WorldBounds(Vector3& min, Vector3& max) const = 0;
};

}  // namespace engine
