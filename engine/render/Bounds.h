/*
 * Stores a box as two opposite corners and works out its centre, sizes, containment and overlap
 * from them on demand, with touching faces counted as overlap.
 */
#pragma once
#include <algorithm>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

/// An axis-aligned box in world or mesh space.
struct Bounds {
  Vector3 min{};
  Vector3 max{};

  // The corners are taken as given: with lo above hi on some axis, Contains rejects every point.
  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {lo, hi}; }
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 extents() const { return (max - min) * 0.5f; }
  Vector3 size() const { return max - min; }
  void Encapsulate(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  bool Contains(Vector3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  /// The box around this box moved by `m` (all eight corners transformed).
  Bounds Transformed(const Matrix4x4& m) const {
    // Seeded with a moved corner, because a default box would pull the origin into the result. The
    // bits of i pick the others: i = 5 is (max.x, min.y, max.z).
    Bounds out{m.MultiplyPoint3x4(min), m.MultiplyPoint3x4(min)};
    for (int i = 1; i < 8; ++i) {
      Vector3 c{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
      out.Encapsulate(m.MultiplyPoint3x4(c));
    }
    return out;
  }
};

}  // namespace engine
