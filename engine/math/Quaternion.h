#pragma once
#include "engine/math/Vector3.h"

namespace engine {

/// A rotation. Euler angles are in degrees and apply z first, then x, then y.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float deg, Vector3 axis);
  /// Rotation whose forward (z) is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(Quaternion a, Quaternion b);
  /// Normalised linear interpolation along the shorter arc, factor clamped to 0..1.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  Quaternion Normalized() const;
  /// Euler angles in degrees, each in 0..360, such that Euler(EulerAngles()) is this rotation.
  Vector3 EulerAngles() const;

  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const;
  constexpr bool operator==(const Quaternion&) const = default;
};

/// The arc SlerpUnclamped(a, b, t) walks, worked out once for many factors: its angle, and the
/// end on `a`'s side. `At(t)` gives the same bits as SlerpUnclamped(a, b, t).
struct SlerpArc {
  Quaternion from, to;
  float angle = 0.0f;          // radians
  float sinAngle = 0.0f;       // sin(angle)
  bool nearlyParallel = true;  // then: normalised linear interpolation

  static SlerpArc Between(Quaternion a, Quaternion b);
  Quaternion At(float t) const;
};

}  // namespace engine
