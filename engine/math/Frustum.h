#pragma once
#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The six planes of what a camera sees, taken from its world-to-clip matrix (projection x view,
/// OpenGL clip space: -w..w on every axis). Plain math, so the visibility test runs headless.
class Frustum {
 public:
  struct Plane {
    Vector3 normal;  // points into the frustum
    float distance = 0.0f;
    float SignedDistance(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  };

  static Frustum FromViewProjection(const Matrix4x4& viewProjection);

  /// True when the world-space box [min, max] is at least partly inside. Conservative: a box just
  /// past a corner may count as inside, never the other way round.
  bool Intersects(Vector3 min, Vector3 max) const;
  bool Contains(Vector3 point) const;
  const std::array<Plane, 6>& planes() const { return planes_; }

 private:
  std::array<Plane, 6> planes_{};
};

}  // namespace engine
