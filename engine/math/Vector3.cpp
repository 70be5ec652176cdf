/*
 * Measures angles between vectors and turns one into another, blending direction and length
 * separately and falling back where the sine formula would divide by almost zero.
 */
#include "engine/math/Vector3.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

float Vector3::Angle(Vector3 a, Vector3 b) {
  float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos returns NaN.
  float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  float la = a.Magnitude();
  float lb = b.Magnitude();
  // A vector this short has no usable direction, so the blend is a straight line.
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
  Vector3 na = a / la;
  Vector3 nb = b / lb;
  float c = std::clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(c);
  // Lengths 2 and 4 at t = 0.5 give 3, whatever the angle.
  float length = la + (lb - la) * t;
  if (theta < 1e-4f) return LerpUnclamped(na, nb, t).Normalized() * length;
  Vector3 dir;
  if (Mathf::PI - theta < 1e-4f) {
    // Opposite directions: any perpendicular axis is as good as another; pick a stable one.
    Vector3 axis = Cross(na, std::fabs(na.y) < 0.99f ? up() : right()).Normalized();
    // Turns within the plane of na and perp, so t = 1 ends at nb's direction.
    float ang = theta * t;
    Vector3 perp = Cross(axis, na);
    dir = na * std::cos(ang) + perp * std::sin(ang);
  } else {
    float s = std::sin(theta);
    dir = na * (std::sin((1.0f - t) * theta) / s) + nb * (std::sin(t * theta) / s);
  }
  return dir.Normalized() * length;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

}  // namespace engine
