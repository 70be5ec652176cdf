#pragma once
#include <optional>

#include "engine/math/Vector3.h"

namespace engine {

/// One authored point of a BezierPath, as level content gives it.
///
/// Handles are offsets from `position` (not absolute points). `handleIn` shapes the curve arriving
/// from the previous point, `handleOut` the curve leaving towards the next one.
/// - Neither given: smooth automatic handles. Both point along (next - previous), the tangent of a
///   Catmull-Rom spline, and each is a third of the distance to the neighbour on its side; at the
///   first and last point the tangent points at the only neighbour. Points on a straight line
///   give a straight path travelled at an even pace.
/// - One given: the other one mirrors its direction (a smooth joint), a third of the distance to
///   its own neighbour long.
/// - Both given: used as they are, so a corner can be authored.
struct PathPoint {
  Vector3 position;
  std::optional<Vector3> handleIn;
  std::optional<Vector3> handleOut;

  PathPoint() = default;
  PathPoint(Vector3 p) : position(p) {}  // NOLINT(google-explicit-constructor): a bare point is the usual case
  PathPoint(Vector3 p, std::optional<Vector3> in, std::optional<Vector3> out)
      : position(p), handleIn(in), handleOut(out) {}
};

}  // namespace engine
