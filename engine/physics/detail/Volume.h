#pragma once
// Internal to engine/physics: the exact volume of a collider, and whether two of them overlap.
//
// The trigger tests run every fixed step for every pair of colliders whose boxes meet (a
// defender's bones stand inside its own trigger all level long), so they are worked out in closed
// form for the three volumes colliders have, with no iteration: a sphere and a capsule are a core
// (a point, a segment) grown by a radius, a box has sharp edges. Volumes of any other kind are
// left to Bullet's general convex test by the caller.
#include <LinearMath/btTransform.h>

#include <cstdint>

namespace engine::physics_detail {

struct Volume {
  enum class Kind : std::uint8_t { Other, Sphere, Capsule, Box };
  Kind kind = Kind::Other;
  int axis = 1;                        // capsule: the local axis its core lies along (0 = x, 1 = y, 2 = z)
  float radius = 0.0f;                 // sphere, capsule: world units
  float halfCore = 0.0f;               // capsule: half the distance between the centres of its two caps
  float half[3] = {0.0f, 0.0f, 0.0f};  // box: half the edge length along each local axis

  static Volume Sphere(float radius);
  static Volume Capsule(float radius, float halfCore, int axis);
  static Volume Box(float hx, float hy, float hz);
  bool operator==(const Volume&) const = default;
};

/// Whether `a` at pose `ta` and `b` at pose `tb` share some of their inside: volumes that only
/// touch (a face on a face, a sphere on a corner) do not overlap. Neither may be Kind::Other.
bool VolumesOverlap(const Volume& a, const btTransform& ta, const Volume& b, const btTransform& tb);

}  // namespace engine::physics_detail
