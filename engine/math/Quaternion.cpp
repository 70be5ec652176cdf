#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {
// Besides 1 itself, the one float whose square root rounds to 1 (the float below 1 rounds down).
constexpr float kAboveOne = 1.0f + 0x1p-23f;
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // q = qy * qx * qz: z is applied first, then x, then y.
  Quaternion qx = AngleAxis(xDeg, Vector3::right());
  Quaternion qy = AngleAxis(yDeg, Vector3::up());
  Quaternion qz = AngleAxis(zDeg, Vector3::forward());
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return identity();
  float half = deg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 fwd) {
  // Columns of the rotation matrix are the basis vectors.
  float m00 = right.x, m01 = up.x, m02 = fwd.x;
  float m10 = right.y, m11 = up.y, m12 = fwd.y;
  float m20 = right.z, m21 = up.z, m22 = fwd.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-10f) {
    // Forward parallel to up: any right vector perpendicular to forward will do.
    r = Vector3::Cross(std::fabs(f.z) < 0.99f ? Vector3::forward() : Vector3::right(), f);
  }
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized();
  Vector3 b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n == 0.0f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
  const float s = x * x + y * y + z * z + w * w;
  // Many rotations handed in are unit already: for these two sums the rounded square root is
  // exactly 1, and dividing by 1 changes no bit, so the result is this quaternion as it is.
  if (s == 1.0f || s == kAboveOne) return *this;
  const float n = std::sqrt(s);
  if (n < 1e-12f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

SlerpArc SlerpArc::Between(Quaternion a, Quaternion b) {
  SlerpArc arc;
  float d = Quaternion::Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  arc.from = a;
  arc.to = b;
  arc.nearlyParallel = d > 0.9995f;
  if (!arc.nearlyParallel) {
    arc.angle = std::acos(std::min(d, 1.0f));
    arc.sinAngle = std::sin(arc.angle);
  }
  return arc;
}

Quaternion SlerpArc::At(float t) const {
  if (nearlyParallel) return Quaternion::LerpUnclamped(from, to, t);
  const Quaternion& a = from;
  const Quaternion& b = to;
  float wa = std::sin((1.0f - t) * angle) / sinAngle;
  float wb = std::sin(t * angle) / sinAngle;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) { return SlerpArc::Between(a, b).At(t); }

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz, whose third column is (sin y cos x, -sin x, cos y cos x).
  Quaternion q = Normalized();
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  const float cx = std::hypot(m02, m22);
  // atan2 rather than asin: asin loses a good part of a degree within a degree of the pole.
  const float ex = std::atan2(-m12, cx);
  float ey;
  if (cx > 1e-6f) {
    ey = std::atan2(m02, m22);
  } else {
    // Gimbal lock: y and z turn about the same axis; all of it goes to y. Straight up (x = 90)
    // the pair acts as y - z, straight down as y + z.
    const float m01 = 2.0f * (q.x * q.y - q.w * q.z);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    ey = std::atan2(-m12 < 0.0f ? -m01 : m01, m00);
  }
  // z is what remains once y and x are undone, so the three angles rebuild this rotation even
  // where y and z are hard to tell apart.
  const Quaternion rest = Inverse(Euler(0.0f, ey * Mathf::Rad2Deg, 0.0f) * Euler(ex * Mathf::Rad2Deg, 0.0f, 0.0f)) * q;
  const float ez = 2.0f * std::atan2(rest.z, rest.w);
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

}  // namespace engine
