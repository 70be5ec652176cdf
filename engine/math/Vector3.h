/*
 * Three-float vector arithmetic passed by value, on which the quaternion, frustum and path code
 * builds. Lengths come from Magnitude, or from SqrMagnitude where a comparison can do without the
 * square root. The plain division operators do not test for zero; Normalized, MoveTowards and
 * ProjectOnPlane check their divisor first and return a defined result instead.
 */
#pragma once
#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

/// A point or direction in the left-handed world: x right, y up, z forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  // Drops z, so it is explicit: a depth value cannot vanish through an unnoticed conversion.
  constexpr explicit operator Vector2() const { return {x, y}; }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    float m = Magnitude();
    // Lengths up to 1e-5, and NaN, give exactly zero. Quaternion::AngleAxis and LookRotation test
    // for that exact zero to detect a missing direction.
    return m > 1e-5f ? *this / m : zero();
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, since swapping the arguments flips the sign: Cross(up, forward) is (1, 0, 0),
  // which is right, as LookRotation relies on.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
  }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    // Returning the target itself prevents overshoot and lets callers arrive exactly: with
    // maxDelta 3, x = 0 heading for 10 goes to 3, while x = 9 lands on 10. The zero test still
    // matters for a negative maxDelta, where d / m would be 0 / 0.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  /// Angle between two directions in degrees (0..180).
  static float Angle(Vector3 a, Vector3 b);
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    float sq = normal.SqrMagnitude();
    if (sq < 1e-12f) return v;
    // Dividing by the squared length means the normal need not be unit: v = (3, 4, 0) with normal
    // (0, 2, 0) removes (0, 2, 0) * 8 / 4 and leaves (3, 0, 0).
    return v - normal * (Dot(v, normal) / sq);
  }
  /// Spherical interpolation of directions: the angle and the length are interpolated separately,
  /// so a camera offset swings around instead of cutting through the middle.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
