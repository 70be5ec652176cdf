#pragma once
// Track paths: a chain of cubic Bezier segments through authored points, queried by distance
// along the path.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/path/PathPoint.h"

namespace engine {

/// An open path of cubic Bezier segments, one between each pair of consecutive points (handles
/// as PathPoint describes). Coordinates are whatever space the points are given in.
///
/// Distances are in the same units as the points, measured along the curve from the first point.
/// Every query takes any distance: below 0 gives the start, past length() gives the end (and
/// NaN the start).
///
/// Queries go through an arc-length table built once in the constructor (a sample every quarter
/// unit or so, each interval measured by Gauss-Legendre quadrature), so point, direction and
/// rotation at a distance cost a binary search and a few curve evaluations; the closest-point
/// queries scan the table once.
class BezierPath {
 public:
  BezierPath() = default;
  explicit BezierPath(std::vector<PathPoint> points);

  /// The authored points as given.
  const std::vector<PathPoint>& points() const { return points_; }
  int segmentCount() const { return static_cast<int>(control_.size() / 4); }
  /// Total length along the curve.
  float length() const { return length_; }

  Vector3 GetPointAtDistance(float distance) const;
  /// Unit tangent in the direction of travel (zero for a path without extent).
  Vector3 GetDirectionAtDistance(float distance) const;
  /// Facing along the path (forward = the direction of travel) with y up.
  Quaternion GetRotationAtDistance(float distance) const;

  /// The point of the path nearest to `position`.
  Vector3 GetClosestPointOnPath(Vector3 position) const;
  /// The distance along the path of GetClosestPointOnPath(position).
  float GetClosestDistanceAlongPath(Vector3 position) const;

 private:
  /// A place on the curve: segment index and the segment's own parameter t in 0..1.
  struct Place {
    int segment = 0;
    float t = 0.0f;
  };

  Vector3 Evaluate(Place place) const;
  Vector3 Derivative(Place place) const;
  /// Arc length of one segment between two of its parameters.
  double LengthBetween(int segment, float t0, float t1) const;
  /// The segment and parameter range of table interval i (from sample i to sample i + 1).
  Place IntervalStart(std::size_t i) const { return {sampleSegment_[i], sampleT_[i]}; }
  float IntervalEndT(std::size_t i) const;
  /// The interval holding `distance` (clamped to the path) and the place there.
  Place PlaceAtDistance(float distance) const;
  Place ClosestPlace(Vector3 position, std::size_t* interval) const;
  Vector3 DirectionAt(Place place) const;

  std::vector<PathPoint> points_;
  /// Four control points per segment.
  std::vector<Vector3> control_;
  // The arc-length table, one entry per sample: where it is (segment and parameter; a segment's
  // first sample is where the previous one ends), the curve's point there, and the distance
  // from the start (double, so thousands of small steps add up without drift).
  std::vector<int> sampleSegment_;
  std::vector<float> sampleT_;
  std::vector<Vector3> samplePoint_;
  std::vector<double> sampleDistance_;
  float length_ = 0.0f;
};

}  // namespace engine
