#include "engine/path/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

/// Target spacing of the arc-length table in path units. The runner moves about 0.2 per fixed
/// step; a quarter unit keeps the table's chords within a hair of the curve.
constexpr float kSampleSpacing = 0.25f;
constexpr int kMinSamplesPerSegment = 8;
constexpr int kMaxSamplesPerSegment = 4096;

// Five-point Gauss-Legendre rule on [-1, 1]: exact for polynomials up to degree 9, so the speed
// of a cubic over one short interval is integrated to float precision.
constexpr double kGaussNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                   0.9061798459386640};
constexpr double kGaussWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                     0.2369268850561891};

/// Handle lengths for automatic handles: a third of the way to the neighbour, the choice that
/// makes a straight run of points a straight line at constant speed.
constexpr float kAutoHandleFraction = 1.0f / 3.0f;

float ClosestFractionOnChord(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float sq = ab.SqrMagnitude();
  if (sq <= 0.0f) return 0.0f;
  return std::clamp(Vector3::Dot(p - a, ab) / sq, 0.0f, 1.0f);
}

}  // namespace

BezierPath::BezierPath(std::vector<PathPoint> points) : points_(std::move(points)) {
  const std::size_t n = points_.size();
  if (n == 0) return;
  if (n == 1) {
    sampleSegment_ = {0};
    sampleT_ = {0.0f};
    samplePoint_ = {points_[0].position};
    sampleDistance_ = {0.0};
    return;
  }

  // Resolve every handle to an absolute control point.
  std::vector<Vector3> in(n), out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 p = points_[i].position;
    const Vector3 prev = i > 0 ? points_[i - 1].position : p;
    const Vector3 next = i + 1 < n ? points_[i + 1].position : p;
    const float backLength = Vector3::Distance(p, prev) * kAutoHandleFraction;
    const float forwardLength = Vector3::Distance(next, p) * kAutoHandleFraction;
    const std::optional<Vector3>& givenIn = points_[i].handleIn;
    const std::optional<Vector3>& givenOut = points_[i].handleOut;
    Vector3 tangent;
    if (givenOut) {
      tangent = givenOut->Normalized();
    } else if (givenIn) {
      tangent = (-*givenIn).Normalized();
    } else {
      tangent = (next - prev).Normalized();
    }
    in[i] = p + (givenIn ? *givenIn : -tangent * backLength);
    out[i] = p + (givenOut ? *givenOut : tangent * forwardLength);
  }
  control_.reserve((n - 1) * 4);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    control_.insert(control_.end(), {points_[i].position, out[i], in[i + 1], points_[i + 1].position});
  }

  // The arc-length table.
  const int segments = segmentCount();
  double distance = 0.0;
  sampleSegment_.push_back(0);
  sampleT_.push_back(0.0f);
  samplePoint_.push_back(control_[0]);
  sampleDistance_.push_back(0.0);
  for (int s = 0; s < segments; ++s) {
    const Vector3* c = &control_[static_cast<std::size_t>(s) * 4];
    const float hull = Vector3::Distance(c[0], c[1]) + Vector3::Distance(c[1], c[2]) + Vector3::Distance(c[2], c[3]);
    const int count =
        std::clamp(static_cast<int>(std::ceil(hull / kSampleSpacing)), kMinSamplesPerSegment, kMaxSamplesPerSegment);
    float t0 = 0.0f;
    for (int k = 1; k <= count; ++k) {
      const float t1 = static_cast<float>(k) / static_cast<float>(count);
      distance += LengthBetween(s, t0, t1);
      // A segment's last sample is stored as the next segment's first (t = 0), except at the end.
      const bool last = k == count;
      const bool pathEnd = last && s + 1 == segments;
      sampleSegment_.push_back(last && !pathEnd ? s + 1 : s);
      sampleT_.push_back(last && !pathEnd ? 0.0f : t1);
      samplePoint_.push_back(Evaluate({s, t1}));
      sampleDistance_.push_back(distance);
      t0 = t1;
    }
  }
  length_ = static_cast<float>(distance);
}

Vector3 BezierPath::Evaluate(Place place) const {
  const Vector3* c = &control_[static_cast<std::size_t>(place.segment) * 4];
  const float t = place.t;
  const float u = 1.0f - t;
  return c[0] * (u * u * u) + c[1] * (3.0f * u * u * t) + c[2] * (3.0f * u * t * t) + c[3] * (t * t * t);
}

Vector3 BezierPath::Derivative(Place place) const {
  const Vector3* c = &control_[static_cast<std::size_t>(place.segment) * 4];
  const float t = place.t;
  const float u = 1.0f - t;
  return (c[1] - c[0]) * (3.0f * u * u) + (c[2] - c[1]) * (6.0f * u * t) + (c[3] - c[2]) * (3.0f * t * t);
}

double BezierPath::LengthBetween(int segment, float t0, float t1) const {
  const double half = 0.5 * (static_cast<double>(t1) - t0);
  const double mid = 0.5 * (static_cast<double>(t1) + t0);
  double sum = 0.0;
  for (int i = 0; i < 5; ++i) {
    const float t = static_cast<float>(mid + half * kGaussNodes[i]);
    sum += kGaussWeights[i] * Derivative({segment, t}).Magnitude();
  }
  return sum * half;
}

float BezierPath::IntervalEndT(std::size_t i) const {
  return sampleSegment_[i + 1] == sampleSegment_[i] ? sampleT_[i + 1] : 1.0f;
}

BezierPath::Place BezierPath::PlaceAtDistance(float distance) const {
  if (control_.empty()) return {};
  // NOTE: written so NaN lands on the start instead of poisoning the search.
  const double d = distance > 0.0f ? std::min(static_cast<double>(distance), sampleDistance_.back()) : 0.0;
  const auto upper = std::upper_bound(sampleDistance_.begin(), sampleDistance_.end(), d);
  const std::size_t i =
      std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(upper - sampleDistance_.begin() - 1, 0)),
               sampleDistance_.size() - 2);
  const Place start = IntervalStart(i);
  const float t0 = start.t;
  const float t1 = IntervalEndT(i);
  const double span = sampleDistance_[i + 1] - sampleDistance_[i];
  if (span <= 0.0) return start;
  // Linear guess inside the interval, then one Newton step on arc length(t) = d: the speed hardly
  // changes over a quarter unit, so this lands well within float precision.
  float t = t0 + static_cast<float>((d - sampleDistance_[i]) / span) * (t1 - t0);
  const float speed = Derivative({start.segment, t}).Magnitude();
  if (speed > 1e-6f) {
    const double error = sampleDistance_[i] + LengthBetween(start.segment, t0, t) - d;
    t = std::clamp(t - static_cast<float>(error / speed), t0, t1);
  }
  return {start.segment, t};
}

Vector3 BezierPath::DirectionAt(Place place) const {
  Vector3 d = Derivative(place);
  if (d.SqrMagnitude() > 1e-12f) return d.Normalized();
  // A handle of zero length stops the curve's parameter speed at its end point; the direction
  // there is the limit of the chord.
  const float a = std::max(0.0f, place.t - 1e-3f);
  const float b = std::min(1.0f, place.t + 1e-3f);
  d = Evaluate({place.segment, b}) - Evaluate({place.segment, a});
  if (d.SqrMagnitude() > 1e-12f) return d.Normalized();
  // A segment that is a single point: borrow the direction of the nearest table chord that moves.
  for (std::size_t i = 0; i + 1 < samplePoint_.size(); ++i) {
    d = samplePoint_[i + 1] - samplePoint_[i];
    if (d.SqrMagnitude() > 1e-12f && sampleSegment_[i] >= place.segment) return d.Normalized();
  }
  for (std::size_t i = samplePoint_.size(); i-- > 1;) {
    d = samplePoint_[i] - samplePoint_[i - 1];
    if (d.SqrMagnitude() > 1e-12f) return d.Normalized();
  }
  return Vector3::zero();
}

Vector3 BezierPath::GetPointAtDistance(float distance) const {
  if (control_.empty()) return points_.empty() ? Vector3::zero() : points_[0].position;
  return Evaluate(PlaceAtDistance(distance));
}

Vector3 BezierPath::GetDirectionAtDistance(float distance) const {
  if (control_.empty()) return Vector3::zero();
  return DirectionAt(PlaceAtDistance(distance));
}

Quaternion BezierPath::GetRotationAtDistance(float distance) const {
  return Quaternion::LookRotation(GetDirectionAtDistance(distance), Vector3::up());
}

BezierPath::Place BezierPath::ClosestPlace(Vector3 position, std::size_t* interval) const {
  // The nearest chord of the table first, then a golden-section search of the curve itself over
  // that interval and its two neighbours (the curve may bulge past a chord's ends).
  std::size_t best = 0;
  float bestSq = Mathf::Infinity;
  for (std::size_t i = 0; i + 1 < samplePoint_.size(); ++i) {
    const float f = ClosestFractionOnChord(samplePoint_[i], samplePoint_[i + 1], position);
    const float sq = (Vector3::LerpUnclamped(samplePoint_[i], samplePoint_[i + 1], f) - position).SqrMagnitude();
    if (sq < bestSq) {
      bestSq = sq;
      best = i;
    }
  }
  Place bestPlace = IntervalStart(best);
  std::size_t bestInterval = best;
  bestSq = Mathf::Infinity;
  const std::size_t first = best > 0 ? best - 1 : 0;
  const std::size_t last = std::min(best + 1, samplePoint_.size() - 2);
  for (std::size_t i = first; i <= last; ++i) {
    const int segment = sampleSegment_[i];
    float lo = sampleT_[i];
    float hi = IntervalEndT(i);
    auto cost = [&](float t) { return (Evaluate({segment, t}) - position).SqrMagnitude(); };
    constexpr float kInverseGolden = 0.6180339887f;
    float a = hi - (hi - lo) * kInverseGolden;
    float b = lo + (hi - lo) * kInverseGolden;
    float ca = cost(a);
    float cb = cost(b);
    for (int iteration = 0; iteration < 40 && hi - lo > 1e-7f; ++iteration) {
      if (ca < cb) {
        hi = b;
        b = a;
        cb = ca;
        a = hi - (hi - lo) * kInverseGolden;
        ca = cost(a);
      } else {
        lo = a;
        a = b;
        ca = cb;
        b = lo + (hi - lo) * kInverseGolden;
        cb = cost(b);
      }
    }
    // The interval's ends are candidates too: the search cannot reach them exactly.
    for (float t : {sampleT_[i], IntervalEndT(i), 0.5f * (lo + hi)}) {
      const float c = cost(t);
      if (c < bestSq) {
        bestSq = c;
        bestPlace = {segment, t};
        bestInterval = i;
      }
    }
  }
  *interval = bestInterval;
  return bestPlace;
}

Vector3 BezierPath::GetClosestPointOnPath(Vector3 position) const {
  if (control_.empty()) return points_.empty() ? Vector3::zero() : points_[0].position;
  std::size_t interval = 0;
  return Evaluate(ClosestPlace(position, &interval));
}

float BezierPath::GetClosestDistanceAlongPath(Vector3 position) const {
  if (control_.empty()) return 0.0f;
  std::size_t interval = 0;
  const Place place = ClosestPlace(position, &interval);
  const double d = sampleDistance_[interval] + LengthBetween(place.segment, sampleT_[interval], place.t);
  return static_cast<float>(std::min(d, sampleDistance_.back()));
}

}  // namespace engine
