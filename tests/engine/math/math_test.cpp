#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {
using testsupport::ExpectNear;
// The same rotation may come out with the opposite sign; compare what it does to vectors.
void ExpectSameRotation(Quaternion a, Quaternion b) {
  for (Vector3 v : {Vector3::right(), Vector3::up(), Vector3::forward()}) ExpectNear(a * v, b * v);
}
}  // namespace

TEST(Quaternion, EulerAppliesZThenXThenY) {
  struct Case {
    Vector3 euler;
    Vector3 in;
    Vector3 out;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw turns forward to the right
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},   // pitch turns forward down
      {{0, 0, 90}, Vector3::right(), Vector3::up()},       // roll turns right up
      // z first (right -> up), then x (up -> forward), then y (forward -> right)
      {{90, 90, 90}, Vector3::right(), Vector3::right()},
      // x first (forward -> down), then y leaves down alone
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
  }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  const Vector3 angles[] = {{10, 20, 30}, {-45, 170, 5}, {80, -120, -60}, {0, 359, 0}, {30, 0, 0}};
  for (Vector3 a : angles) {
    Quaternion q = Quaternion::Euler(a);
    Vector3 e = q.EulerAngles();
    for (float c : {e.x, e.y, e.z}) {
      EXPECT_GE(c, 0.0f);
      EXPECT_LT(c, 360.0f);
    }
    ExpectSameRotation(Quaternion::Euler(e), q);
  }
}

TEST(Quaternion, LookRotationFacesTheDirection) {
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {-3, 0.5f, 2}};
  for (Vector3 d : dirs) {
    Quaternion q = Quaternion::LookRotation(d);
    ExpectNear(q * Vector3::forward(), d.Normalized());
    if (std::fabs(d.Normalized().y) < 0.99f) {
      EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-4f);
    }
  }
}

TEST(Quaternion, SlerpAndLerpMeetHalfway) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
  // Along the shorter arc even when the target has the opposite sign.
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
}

TEST(Vector3, SlerpSwingsAroundAndInterpolatesLength) {
  Vector3 a{0, 0, 2};
  Vector3 b{4, 0, 0};
  Vector3 mid = Vector3::Slerp(a, b, 0.5f);
  EXPECT_NEAR(mid.Magnitude(), 3.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(mid, a), 45.0f, 1e-2f);
  ExpectNear(Vector3::Slerp(a, b, 0.0f), a);
  ExpectNear(Vector3::Slerp(a, b, 1.0f), b);
  // Opposite directions still give a vector of the interpolated length, not zero.
  EXPECT_NEAR(Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f).Magnitude(), 1.0f, 1e-4f);
}

TEST(Mathf, ClampLerpAndAngles) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
  EXPECT_NEAR(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
}

TEST(Matrix4x4, InverseUndoesTransform) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 70, -30), {2, 0.5f, 3});
  Vector3 p{0.3f, -4, 7};
  ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipRange) {
  Matrix4x4 proj = Matrix4x4::Perspective(60.0f, 9.0f / 16.0f, 0.3f, 100.0f);
  EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(proj.MultiplyPoint({0, 0, 100.0f}).z, 1.0f, 1e-4f);
  // A camera looking along +z: a point to the right of the axis lands right of centre.
  Matrix4x4 view = Matrix4x4::View({0, 0, -10}, Quaternion::identity());
  EXPECT_GT((proj * view).MultiplyPoint({1, 0, 0}).x, 0.0f);
}

TEST(Quaternion, EulerAnglesRoundTripAtAndNearTheGimbalLock) {
  // Straight up or down the y and z turns act about the same axis; whatever split comes out, it
  // must give back the same rotation, and so must pitches a hair away from the pole.
  const Vector3 angles[] = {{90, 0, 0},       {-90, 0, 0},      {90, 30, 0},     {-90, 30, 0},  {90, 0, 40},
                            {-90, 0, 40},     {90, 25, 60},     {-90, 25, 60},   {270, 10, 20}, {89.9f, 30, 50},
                            {-89.9f, 30, 50}, {89.5f, -20, 10}, {89.99f, 45, 45}};
  for (Vector3 a : angles) {
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
    Quaternion q = Quaternion::Euler(a);
    ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q);
  }
}

TEST(Quaternion, NormalizedGivesTheBitsOfDividingByTheLength) {
  // Poses are compared bit for bit (replays, headless runs against windowed ones): a quaternion
  // that is already unit may come back untouched only where dividing by its length changes no
  // bit. Checked against the plain division on unit and non-unit inputs, those whose squared
  // length lies next to 1 included, and on the zero quaternion.
  auto divided = [](Quaternion q) {
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n < 1e-12f ? Quaternion::identity() : Quaternion{q.x / n, q.y / n, q.z / n, q.w / n};
  };
  auto expectSameBits = [](Quaternion got, Quaternion want) {
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
        << got.x << "," << got.y << "," << got.z << "," << got.w << " vs " << want.x << "," << want.y << "," << want.z
        << "," << want.w;
  };
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> component(-1.0f, 1.0f);
  for (int i = 0; i < 20000; ++i) {
    const Quaternion raw{component(rng), component(rng), component(rng), component(rng)};
    const Quaternion unit = divided(raw);
    expectSameBits(raw.Normalized(), divided(raw));
    expectSameBits(unit.Normalized(), divided(unit));
    // Nudge one component a step up and down: squared lengths around 1, some of which round to
    // a length of 1 and some not.
    for (float to : {2.0f, -2.0f}) {
      Quaternion near = unit;
      near.w = std::nextafter(near.w, to);
      expectSameBits(near.Normalized(), divided(near));
    }
  }
  expectSameBits(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::identity());
}

TEST(Quaternion, SlerpOnAnArcWorkedOutOnceGivesTheBitsOfTheWholeFormula) {
  // Clips keep the arc between two keys and sample it every frame: the result must be what the
  // formula gives when it starts from the two rotations, on both branches (nearly parallel or
  // not) and with the far end on the other side.
  auto whole = [](Quaternion a, Quaternion b, float t) {
    float d = Quaternion::Dot(a, b);
    if (d < 0.0f) {
      b = {-b.x, -b.y, -b.z, -b.w};
      d = -d;
    }
    if (d > 0.9995f)
      return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
          .Normalized();
    const float theta = std::acos(std::min(d, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
  };
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> deg(-180.0f, 180.0f), small(-1.0f, 1.0f), factor(0.0f, 1.0f);
  for (int i = 0; i < 3000; ++i) {
    const Quaternion a = Quaternion::Euler(deg(rng), deg(rng), deg(rng));
    const Quaternion b = i % 2 ? Quaternion::Euler(deg(rng), deg(rng), deg(rng))
                               : a * Quaternion::Euler(small(rng), small(rng), small(rng));  // nearly parallel
    const SlerpArc arc = SlerpArc::Between(a, b);
    for (float t : {0.0f, factor(rng), 1.0f}) {
      const Quaternion got = arc.At(t), slerp = Quaternion::Slerp(a, b, t), want = whole(a, b, t);
      ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "case " << i << ", t " << t;
      ASSERT_EQ(std::memcmp(&slerp, &want, sizeof got), 0) << "case " << i << ", t " << t;
    }
  }
}
