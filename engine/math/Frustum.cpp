#include "engine/math/Frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromViewProjection(const Matrix4x4& m) {
  // Gribb & Hartmann: each plane is the last row of the matrix plus or minus another row.
  auto row = [&](int r) { return Vector4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto make = [](Vector4 a, Vector4 b, float sign) {
    Plane p;
    p.normal = {a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z};
    p.distance = a.w + sign * b.w;
    const float len = p.normal.Magnitude();
    if (len > 0.0f) {
      p.normal /= len;
      p.distance /= len;
    }
    return p;
  };
  Frustum f;
  f.planes_ = {make(r3, r0, 1), make(r3, r0, -1), make(r3, r1, 1), make(r3, r1, -1), make(r3, r2, 1), make(r3, r2, -1)};
  return f;
}

bool Frustum::Intersects(Vector3 min, Vector3 max) const {
  for (const Plane& p : planes_) {
    // The box corner furthest along the plane's normal.
    Vector3 v{p.normal.x >= 0 ? max.x : min.x, p.normal.y >= 0 ? max.y : min.y, p.normal.z >= 0 ? max.z : min.z};
    if (p.SignedDistance(v) < 0.0f) return false;
  }
  return true;
}

bool Frustum::Contains(Vector3 point) const {
  for (const Plane& p : planes_)
    if (p.SignedDistance(point) < 0.0f) return false;
  return true;
}

}  // namespace engine
