#include "engine/path/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/math/Mathf.h"

namespace {
using engine::BezierPath;
using engine::PathPoint;
using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;

// The handle length that makes a cubic Bezier follow a quarter circle (4/3 * (sqrt(2) - 1)).
constexpr float kCircleHandle = 0.5523f;
constexpr float kRadius = 10.0f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_LT(Vector3::Distance(actual, expected), tolerance)
      << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

/// Rotation at a distance faces along `direction` and keeps y up (for a level path).
void ExpectFacing(Quaternion rotation, Vector3 direction, float tolerance = 1e-3f) {
  ExpectNear(rotation * Vector3::forward(), direction.Normalized(), tolerance);
  if (std::fabs(direction.y) < 1e-6f) ExpectNear(rotation * Vector3::up(), Vector3::up(), 1e-3f);
}

/// A quarter circle of radius R in the ground plane around the origin, from (R, 0, 0) to (0, 0, R).
BezierPath QuarterCircle() {
  return BezierPath({PathPoint({kRadius, 0, 0}, std::nullopt, Vector3(0, 0, kCircleHandle * kRadius)),
                     PathPoint({0, 0, kRadius}, Vector3(kCircleHandle * kRadius, 0, 0), std::nullopt)});
}

/// The same quarter circle continued by another one to (-R, 0, 0): a half circle of two segments.
BezierPath HalfCircle() {
  const float h = kCircleHandle * kRadius;
  return BezierPath({PathPoint({kRadius, 0, 0}, std::nullopt, Vector3(0, 0, h)),
                     PathPoint({0, 0, kRadius}, Vector3(h, 0, 0), Vector3(-h, 0, 0)),
                     PathPoint({-kRadius, 0, 0}, Vector3(0, 0, h), std::nullopt)});
}

Vector3 OnCircle(float angle) { return {kRadius * std::cos(angle), 0.0f, kRadius * std::sin(angle)}; }
Vector3 CircleTangent(float angle) { return {-std::sin(angle), 0.0f, std::cos(angle)}; }

TEST(BezierPath, StraightLineIsTravelledEvenlyAndClampedAtBothEnds) {
  // Uneven spacing of collinear points must still give a straight path at an even pace.
  BezierPath path({Vector3(0, 0, 0), Vector3(0, 0, 2), Vector3(0, 0, 10)});
  EXPECT_NEAR(path.length(), 10.0f, 1e-4f);
  struct Case {
    float distance;
    float z;
  };
  for (Case c : {Case{-5.0f, 0.0f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{2.0f, 2.0f}, Case{3.3f, 3.3f},
                 Case{7.25f, 7.25f}, Case{10.0f, 10.0f}, Case{42.0f, 10.0f},
                 Case{std::numeric_limits<float>::infinity(), 10.0f}, Case{std::nanf(""), 0.0f}}) {
    SCOPED_TRACE(c.distance);
    ExpectNear(path.GetPointAtDistance(c.distance), {0, 0, c.z}, 1e-4f);
    ExpectNear(path.GetDirectionAtDistance(c.distance), Vector3::forward(), 1e-5f);
    ExpectFacing(path.GetRotationAtDistance(c.distance), Vector3::forward());
  }

  struct Closest {
    Vector3 position;
    Vector3 point;
    float distance;
  };
  for (Closest c : {Closest{{3, 2, 4}, {0, 0, 4}, 4.0f}, Closest{{-1, 0, 9.5f}, {0, 0, 9.5f}, 9.5f},
                    Closest{{0, 5, -3}, {0, 0, 0}, 0.0f}, Closest{{1, 0, 14}, {0, 0, 10}, 10.0f}}) {
    SCOPED_TRACE(c.distance);
    ExpectNear(path.GetClosestPointOnPath(c.position), c.point, 1e-4f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(c.position), c.distance, 1e-4f);
  }
}

TEST(BezierPath, DiagonalRampFacesAlongItself) {
  BezierPath path({Vector3(0, 0, 0), Vector3(3, 4, 12)});
  EXPECT_NEAR(path.length(), 13.0f, 1e-4f);
  ExpectNear(path.GetPointAtDistance(6.5f), {1.5f, 2.0f, 6.0f}, 1e-4f);
  const Quaternion rotation = path.GetRotationAtDistance(6.5f);
  ExpectFacing(rotation, {3, 4, 12});
  // y up as far as the slope allows: the right vector stays level.
  EXPECT_NEAR((rotation * Vector3::right()).y, 0.0f, 1e-5f);
  EXPECT_GT((rotation * Vector3::up()).y, 0.0f);
}

TEST(BezierPath, QuarterCircleHasTheCircleLengthPointsAndFacing) {
  BezierPath path = QuarterCircle();
  // The cubic stays within 0.03 % of the circle, so its length does too.
  EXPECT_NEAR(path.length(), Mathf::PI * kRadius / 2.0f, 2e-3f * kRadius);
  for (float fraction : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    SCOPED_TRACE(fraction);
    const float angle = fraction * Mathf::PI / 2.0f;
    const float distance = fraction * path.length();
    ExpectNear(path.GetPointAtDistance(distance), OnCircle(angle), 5e-3f * kRadius);
    ExpectNear(path.GetDirectionAtDistance(distance), CircleTangent(angle), 2e-3f);
    ExpectFacing(path.GetRotationAtDistance(distance), CircleTangent(angle), 2e-3f);
  }
  // Halfway along is exactly on the diagonal by symmetry.
  const Vector3 middle = path.GetPointAtDistance(path.length() / 2.0f);
  EXPECT_NEAR(middle.x, middle.z, 1e-4f);
}

TEST(BezierPath, QuarterCircleClosestPoints) {
  BezierPath path = QuarterCircle();
  struct Case {
    const char* name;
    Vector3 position;
    Vector3 point;
    float distance;
  };
  const float length = path.length();
  for (const Case& c : {
           Case{"outside at 30 degrees", OnCircle(Mathf::PI / 6.0f) * 1.5f, OnCircle(Mathf::PI / 6.0f), length / 3.0f},
           Case{"inside at 60 degrees", OnCircle(Mathf::PI / 3.0f) * 0.4f, OnCircle(Mathf::PI / 3.0f),
                length * 2.0f / 3.0f},
           Case{"above the arc", OnCircle(Mathf::PI / 4.0f) + Vector3(0, 7, 0), OnCircle(Mathf::PI / 4.0f),
                length / 2.0f},
           Case{"before the start", {kRadius + 2.0f, 0, -5.0f}, {kRadius, 0, 0}, 0.0f},
           Case{"past the end", {-5.0f, 0, kRadius + 1.0f}, {0, 0, kRadius}, length},
       }) {
    SCOPED_TRACE(c.name);
    ExpectNear(path.GetClosestPointOnPath(c.position), c.point, 5e-3f * kRadius);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(c.position), c.distance, 5e-3f * kRadius);
  }
}

TEST(BezierPath, TwoSegmentHalfCircleCarriesOnIntoTheSecondSegment) {
  BezierPath path = HalfCircle();
  EXPECT_EQ(path.segmentCount(), 2);
  EXPECT_NEAR(path.length(), Mathf::PI * kRadius, 4e-3f * kRadius);
  for (float fraction : {0.4f, 0.5f, 0.6f, 0.9f}) {
    SCOPED_TRACE(fraction);
    const float angle = fraction * Mathf::PI;
    ExpectNear(path.GetPointAtDistance(fraction * path.length()), OnCircle(angle), 5e-3f * kRadius);
    ExpectFacing(path.GetRotationAtDistance(fraction * path.length()), CircleTangent(angle), 2e-3f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(OnCircle(angle) * 1.2f), fraction * path.length(), 5e-3f * kRadius);
  }
}

// On a winding path the distance parameter must be arc length: small steps cover their own
// length, and the closest-distance query inverts the point-at-distance query.
TEST(BezierPath, WindingPathIsParameterisedByArcLength) {
  BezierPath path({Vector3(0, 0, 0), Vector3(4, 0, 10), Vector3(-6, 1, 22), Vector3(-6, 1, 40), Vector3(10, 0, 48)});
  const float step = 9.0f * 0.02f;  // the runner's advance per fixed step
  float walked = 0.0f;
  Vector3 previous = path.GetPointAtDistance(0.0f);
  for (float d = step; d <= path.length(); d += step) {
    const Vector3 p = path.GetPointAtDistance(d);
    const float chord = Vector3::Distance(previous, p);
    ASSERT_NEAR(chord, step, 1e-3f) << "at distance " << d;
    walked += chord;
    previous = p;
  }
  EXPECT_NEAR(walked, std::floor(path.length() / step) * step, 0.01f);

  std::mt19937 random(7);
  std::uniform_real_distribution<float> along(0.0f, path.length());
  for (int i = 0; i < 200; ++i) {
    const float d = along(random);
    ASSERT_NEAR(path.GetClosestDistanceAlongPath(path.GetPointAtDistance(d)), d, 2e-3f) << "at distance " << d;
  }
}

TEST(BezierPath, AutomaticHandlesPassThroughEveryPointSmoothly) {
  BezierPath path({Vector3(0, 0, 0), Vector3(5, 0, 5), Vector3(0, 0, 10), Vector3(5, 0, 15)});
  for (const PathPoint& p : path.points()) {
    EXPECT_NEAR(Vector3::Distance(path.GetClosestPointOnPath(p.position), p.position), 0.0f, 1e-4f);
  }
  // No kink at an inner point: the direction just before and just after agree.
  const float atSecond = path.GetClosestDistanceAlongPath({5, 0, 5});
  EXPECT_LT(
      Vector3::Angle(path.GetDirectionAtDistance(atSecond - 0.01f), path.GetDirectionAtDistance(atSecond + 0.01f)),
      1.0f);
  // Catmull-Rom tangent there: along (next - previous), i.e. straight ahead.
  ExpectNear(path.GetDirectionAtDistance(atSecond), Vector3::forward(), 1e-3f);
}

TEST(BezierPath, OneGivenHandleIsMirroredAndBothGivenMakeACorner) {
  BezierPath mirrored({Vector3(0, 0, 0), PathPoint({0, 0, 10}, Vector3(-3, 0, 0), std::nullopt), Vector3(0, 0, 20)});
  const float atMiddle = mirrored.GetClosestDistanceAlongPath({0, 0, 10});
  ExpectNear(mirrored.GetDirectionAtDistance(atMiddle), Vector3::right(), 1e-3f);

  BezierPath corner({PathPoint({0, 0, 0}, std::nullopt, Vector3(0, 0, 0)),
                     PathPoint({0, 0, 10}, Vector3(0, 0, 0), Vector3(0, 0, 0)),
                     PathPoint({10, 0, 10}, Vector3(0, 0, 0), std::nullopt)});
  EXPECT_NEAR(corner.length(), 20.0f, 1e-3f);
  // Zero-length handles stop the curve's parameter at the points; the direction is still the
  // way the path goes.
  ExpectNear(corner.GetDirectionAtDistance(0.0f), Vector3::forward(), 1e-3f);
  ExpectNear(corner.GetDirectionAtDistance(9.9f), Vector3::forward(), 1e-3f);
  ExpectNear(corner.GetDirectionAtDistance(10.1f), Vector3::right(), 1e-3f);
  ExpectNear(corner.GetDirectionAtDistance(20.0f), Vector3::right(), 1e-3f);
  ExpectNear(corner.GetPointAtDistance(15.0f), {5, 0, 10}, 1e-3f);
}

TEST(BezierPath, DegeneratePathsAnswerWithoutFailing) {
  BezierPath empty;
  EXPECT_EQ(empty.length(), 0.0f);
  EXPECT_EQ(empty.GetPointAtDistance(3.0f), Vector3::zero());
  EXPECT_EQ(empty.GetClosestDistanceAlongPath({1, 2, 3}), 0.0f);

  BezierPath single({Vector3(1, 2, 3)});
  EXPECT_EQ(single.length(), 0.0f);
  EXPECT_EQ(single.GetPointAtDistance(5.0f), Vector3(1, 2, 3));
  EXPECT_EQ(single.GetClosestPointOnPath({9, 9, 9}), Vector3(1, 2, 3));
  EXPECT_EQ(single.GetRotationAtDistance(1.0f), Quaternion::identity());

  // A repeated point makes a segment of no length; the path goes on through it.
  BezierPath repeated({Vector3(0, 0, 0), Vector3(0, 0, 5), Vector3(0, 0, 5), Vector3(0, 0, 10)});
  EXPECT_NEAR(repeated.length(), 10.0f, 1e-3f);
  ExpectNear(repeated.GetPointAtDistance(7.5f), {0, 0, 7.5f}, 1e-3f);
  ExpectNear(repeated.GetDirectionAtDistance(5.0f), Vector3::forward(), 1e-3f);
}

}  // namespace
