// Closed-form overlap tests of spheres, capsules and boxes (see detail/Volume.h).
//
// Every test compares a squared distance between two cores with the squared sum of what grows
// them, strictly: a distance equal to the radii is a touch, not an overlap. Boxes against boxes
// are decided by separating axes.
#include "engine/physics/detail/Volume.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::physics_detail {

Volume Volume::Sphere(float radius) {
  Volume v;
  v.kind = Kind::Sphere;
  v.radius = radius;
  return v;
}

Volume Volume::Capsule(float radius, float halfCore, int axis) {
  Volume v;
  v.kind = Kind::Capsule;
  v.radius = radius;
  v.halfCore = halfCore;
  v.axis = axis;
  return v;
}

Volume Volume::Box(float hx, float hy, float hz) {
  Volume v;
  v.kind = Kind::Box;
  v.half[0] = hx;
  v.half[1] = hy;
  v.half[2] = hz;
  return v;
}

namespace {

// Below this squared length a capsule's core is a point.
constexpr btScalar kTinySquared = btScalar(1e-12);
// Added to the cosines between the axes of two boxes in their edge-by-edge tests: two edges
// (nearly) parallel give a cross axis of (nearly) zero length, on which rounding alone could
// show a gap that is not there. The price is that edges which only touch count as overlapping.
constexpr btScalar kParallelSlack = btScalar(1e-6);

struct Segment {
  btVector3 from, to;
};

Segment CoreOf(const Volume& v, const btTransform& t) {
  const btVector3 along = t.getBasis().getColumn(v.axis) * v.halfCore;
  return {t.getOrigin() - along, t.getOrigin() + along};
}

btScalar Clamp01(btScalar x) { return std::min(std::max(x, btScalar(0)), btScalar(1)); }

btScalar PointSegmentDistance2(const btVector3& p, const Segment& s) {
  const btVector3 d = s.to - s.from;
  const btScalar len2 = d.length2();
  if (len2 <= kTinySquared) return (p - s.from).length2();
  const btScalar t = Clamp01((p - s.from).dot(d) / len2);
  return (p - (s.from + d * t)).length2();
}

// Closest points of two segments (after Ericson, Real-Time Collision Detection, 5.1.9).
btScalar SegmentSegmentDistance2(const Segment& s1, const Segment& s2) {
  const btVector3 d1 = s1.to - s1.from, d2 = s2.to - s2.from, r = s1.from - s2.from;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  btScalar s = 0, t = 0;
  if (a <= kTinySquared && e <= kTinySquared) return r.length2();
  if (a <= kTinySquared) {
    t = Clamp01(f / e);
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kTinySquared) {
      s = Clamp01(-c / a);
    } else {
      const btScalar b = d1.dot(d2);
      const btScalar denom = a * e - b * b;
      // Parallel cores: any s will do, t then finds its match.
      s = denom > 0 ? Clamp01((b * f - c * e) / denom) : btScalar(0);
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
      }
    }
  }
  return ((s1.from + d1 * s) - (s2.from + d2 * t)).length2();
}

// Squared distance from a point in a box's own axes to the box.
btScalar PointBoxDistance2(const btVector3& p, const float half[3]) {
  btScalar d2 = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar out = std::fabs(p[i]) - half[i];
    if (out > 0) d2 += out * out;
  }
  return d2;
}

// Squared distance from a segment in a box's own axes to the box. Along the segment the squared
// distance is convex and quadratic between the places where the segment crosses one of the six
// face planes, so each piece's minimum is found exactly and the least of them taken.
btScalar SegmentBoxDistance2(const Segment& s, const float half[3]) {
  const btVector3 p = s.from, d = s.to - s.from;
  btScalar cuts[8];
  int n = 0;
  cuts[n++] = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (btScalar plane : {btScalar(half[i]), -btScalar(half[i])}) {
      const btScalar t = (plane - p[i]) / d[i];
      if (t > 0 && t < 1) cuts[n++] = t;
    }
  }
  // At most six cuts: put them in order in place.
  for (int i = 2; i < n; ++i)
    for (int j = i; j > 1 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
  cuts[n++] = 1;
  btScalar best = PointBoxDistance2(p, half);
  for (int k = 0; k + 1 < n && best > 0; ++k) {
    const btScalar t0 = cuts[k], t1 = cuts[k + 1];
    const btScalar mid = btScalar(0.5) * (t0 + t1);
    // On this piece every axis is beyond the same plane, or inside its slab, all along: the
    // squared distance is A t^2 + B t + constant.
    btScalar A = 0, B = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar x = p[i] + mid * d[i];
      if (x > half[i]) {
        A += d[i] * d[i];
        B += 2 * d[i] * (p[i] - half[i]);
      } else if (x < -half[i]) {
        A += d[i] * d[i];
        B += 2 * d[i] * (p[i] + half[i]);
      }
    }
    btScalar t = t1;
    if (A > 0) t = std::min(std::max(-B / (2 * A), t0), t1);
    best = std::min(best, PointBoxDistance2(p + d * t, half));
  }
  return best;
}

// Separating axes of two boxes (after Ericson, 4.4.1): the three face normals of each and the
// nine cross products of an edge of one with an edge of the other.
bool BoxesOverlap(const float a[3], const btTransform& ta, const float b[3], const btTransform& tb) {
  const btMatrix3x3& A = ta.getBasis();
  const btMatrix3x3 R = A.transposeTimes(tb.getBasis());      // R[i][j]: cosine of A's axis i and B's axis j
  const btVector3 t = (tb.getOrigin() - ta.getOrigin()) * A;  // B's centre in A's axes
  btScalar AbsR[3][3], Slack[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      AbsR[i][j] = std::fabs(R[i][j]);
      Slack[i][j] = AbsR[i][j] + kParallelSlack;
    }
  for (int i = 0; i < 3; ++i) {
    const btScalar rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
    if (std::fabs(t[i]) >= a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
    if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >= ra + b[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis A_i x B_j.
      const btScalar ra = a[i1] * Slack[i2][j] + a[i2] * Slack[i1][j];
      const btScalar rb = b[j1] * Slack[i][j2] + b[j2] * Slack[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) >= ra + rb) return false;
    }
  }
  return true;
}

btScalar Sq(btScalar x) { return x * x; }

}  // namespace

bool VolumesOverlap(const Volume& a, const btTransform& ta, const Volume& b, const btTransform& tb) {
  using K = Volume::Kind;
  // Each pair is written once, the simpler volume first.
  if (a.kind > b.kind) return VolumesOverlap(b, tb, a, ta);
  switch (a.kind) {
    case K::Sphere:
      switch (b.kind) {
        case K::Sphere:
          return (ta.getOrigin() - tb.getOrigin()).length2() < Sq(btScalar(a.radius) + b.radius);
        case K::Capsule:
          return PointSegmentDistance2(ta.getOrigin(), CoreOf(b, tb)) < Sq(btScalar(a.radius) + b.radius);
        case K::Box:
          return PointBoxDistance2(tb.invXform(ta.getOrigin()), b.half) < Sq(a.radius);
        case K::Other:
          break;
      }
      break;
    case K::Capsule:
      if (b.kind == K::Capsule)
        return SegmentSegmentDistance2(CoreOf(a, ta), CoreOf(b, tb)) < Sq(btScalar(a.radius) + b.radius);
      if (b.kind == K::Box) {
        const Segment core = CoreOf(a, ta);
        return SegmentBoxDistance2({tb.invXform(core.from), tb.invXform(core.to)}, b.half) < Sq(a.radius);
      }
      break;
    case K::Box:
      if (b.kind == K::Box) return BoxesOverlap(a.half, ta, b.half, tb);
      break;
    case K::Other:
      break;
  }
  return false;
}

}  // namespace engine::physics_detail
