// The closed-form overlap tests of the trigger step: each pair of volume kinds on hand-worked
// cases at the boundary (touching is not overlapping), then against Bullet's general convex
// distance on random poses, then through the colliders, which give the volumes their world size.
#include "engine/physics/detail/Volume.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using engine::physics_detail::Volume;
using engine::physics_detail::VolumesOverlap;

namespace {

struct Pose {
  btVector3 at{0, 0, 0};
  btVector3 axis{0, 0, 1};  // turned `deg` degrees about this axis, then turned `deg2` about axis2
  float deg = 0.0f;
  btVector3 axis2{1, 0, 0};
  float deg2 = 0.0f;
  btTransform Bt() const {
    btQuaternion q = btQuaternion(axis2, btRadians(deg2)) * btQuaternion(axis, btRadians(deg));
    return btTransform(q, at);
  }
};

struct PairCase {
  const char* name;
  friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }  // listed by name
  Volume a;
  Pose pa;
  Volume b;
  Pose pb;
  bool overlap;
};

class VolumePairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(VolumePairs, OverlapEitherWayRound) {
  const PairCase& c = GetParam();
  EXPECT_EQ(VolumesOverlap(c.a, c.pa.Bt(), c.b, c.pb.Bt()), c.overlap);
  EXPECT_EQ(VolumesOverlap(c.b, c.pb.Bt(), c.a, c.pa.Bt()), c.overlap);
}

const Volume kBall = Volume::Sphere(0.5f);
const Volume kPill = Volume::Capsule(0.5f, 1.0f, 1);  // 3 tall along y
const Volume kThinPill = Volume::Capsule(0.25f, 1.0f, 1);
const Volume kLyingPill = Volume::Capsule(0.5f, 1.0f, 0);  // along x
const Volume kThinLyingPill = Volume::Capsule(0.25f, 1.0f, 0);
const Volume kDot = Volume::Capsule(0.5f, 0.0f, 1);  // no core: a sphere
const Volume kCube = Volume::Box(0.5f, 0.5f, 0.5f);
const Volume kSlab = Volume::Box(1.0f, 0.5f, 0.25f);
const Volume kBigCube = Volume::Box(1.0f, 1.0f, 1.0f);
const btVector3 kY{0, 1, 0};
const btVector3 kZ{0, 0, 1};
const btVector3 kX{1, 0, 0};
constexpr float kHalfDiagonal = 0.70710678f;  // of a unit square

INSTANTIATE_TEST_SUITE_P(
    Cases, VolumePairs,
    ::testing::Values(
        // Sphere and sphere: centres 1 apart are touching.
        PairCase{"SpheresOverlap", kBall, {}, kBall, {{0.99f, 0, 0}}, true},
        PairCase{"SpheresTouch", kBall, {}, kBall, {{1.0f, 0, 0}}, false},
        PairCase{"SpheresApart", kBall, {}, kBall, {{0.6f, 0.6f, 0.6f}}, false},
        // Sphere and capsule: beside its core, past its end, and turned.
        PairCase{"SphereBesideCapsule", kBall, {{0.99f, 0.9f, 0}}, kPill, {}, true},
        PairCase{"SphereTouchesCapsuleSide", kBall, {{1.0f, 0.5f, 0}}, kPill, {}, false},
        PairCase{"SphereOnCapsuleCap", kBall, {{0, 1.99f, 0}}, kPill, {}, true},
        PairCase{"SphereTouchesCapsuleCap", kBall, {{0, 2.0f, 0}}, kPill, {}, false},
        PairCase{"SphereBesideTurnedCapsule", kBall, {{1.1f, 0.9f, 0}}, kPill, {{}, kZ, 90}, true},
        PairCase{"SphereClearOfUprightCapsule", kBall, {{1.1f, 0.9f, 0}}, kPill, {}, false},
        PairCase{"SphereAndCorelessCapsule", kBall, {{0.6f, 0.6f, 0}}, kDot, {}, true},
        PairCase{"SphereClearOfCorelessCapsule", kBall, {{0.0f, 1.01f, 0}}, kDot, {}, false},
        // Sphere and box: the corner is sharp; a box's box would reach further.
        PairCase{"SphereOnBoxFace", kBall, {{1.49f, 0, 0}}, kSlab, {}, true},
        PairCase{"SphereTouchesBoxFace", kBall, {{1.5f, 0, 0}}, kSlab, {}, false},
        PairCase{"SphereNearBoxEdge", kBall, {{1.3f, 0.8f, 0}}, kSlab, {}, true},
        PairCase{"SphereOffBoxEdge", kBall, {{1.36f, 0.86f, 0}}, kSlab, {}, false},
        PairCase{"SphereInsideBox", Volume::Sphere(0.1f), {{0.5f, 0.1f, 0}}, kSlab, {}, true},
        PairCase{"SphereOnTurnedBoxEdge", Volume::Sphere(0.1f), {{1.45f, 0, 0}}, kBigCube, {{}, kZ, 45}, true},
        PairCase{"SphereOffTurnedBoxEdge", Volume::Sphere(0.1f), {{1.6f, 0, 0}}, kBigCube, {{}, kZ, 45}, false},
        PairCase{"SphereOffUprightBox", Volume::Sphere(0.1f), {{1.3f, 0, 0}}, kBigCube, {}, false},
        // Capsule and capsule: side by side, crossed, end to end, skew, coreless.
        PairCase{"CapsulesSideBySide", kPill, {}, kPill, {{0.99f, 0.3f, 0}}, true},
        PairCase{"CapsulesTouchSideBySide", kPill, {}, kPill, {{1.0f, 0.3f, 0}}, false},
        PairCase{"CapsulesCrossed", kPill, {}, kPill, {{0, 0.2f, 0.99f}, kZ, 90}, true},
        PairCase{"CapsulesTouchCrossed", kPill, {}, kLyingPill, {{0, 0.2f, 1.0f}}, false},
        PairCase{"CapsulesEndToEnd", kPill, {}, kPill, {{0, 2.99f, 0}}, true},
        PairCase{"CapsulesTouchEndToEnd", kPill, {}, kPill, {{0, 3.0f, 0}}, false},
        PairCase{"CapsuleEndNearOtherCore", kPill, {}, kLyingPill, {{1.99f, 0.5f, 0}}, true},
        PairCase{"CapsuleEndClearOfOtherCore", kPill, {}, kPill, {{2.01f, 0.5f, 0}, kZ, 90}, false},
        PairCase{"CorelessCapsules", kDot, {}, kDot, {{0.99f, 0, 0}}, true},
        PairCase{"CorelessCapsulesTouch", kDot, {}, kDot, {{0, 1.0f, 0}}, false},
        // Capsule and box: lying on a face, along an edge, through it, past a corner mid-core.
        PairCase{"CapsuleOnBoxFace", kThinPill, {{0, 1.24f, 0}, kZ, 90}, kBigCube, {}, true},
        PairCase{"CapsuleTouchesBoxFace", kThinLyingPill, {{0, 1.25f, 0}}, kBigCube, {}, false},
        PairCase{"CapsuleAlongBoxEdge", kThinPill, {{1.17f, 1.17f, 0}, kX, 90}, kBigCube, {}, true},
        PairCase{"CapsuleOffBoxEdge", kThinPill, {{1.18f, 1.18f, 0}, kX, 90}, kBigCube, {}, false},
        PairCase{"CapsuleThroughBox", Volume::Capsule(0.1f, 3.0f, 0), {}, kBigCube, {}, true},
        PairCase{
            "CapsuleThroughBoxCrosswise", Volume::Capsule(0.1f, 3.0f, 0), {{0, 0.5f, 0}, kY, 30}, kBigCube, {}, true},
        PairCase{"CapsulePastBoxCornerNear", kThinPill, {{1.17f, 1.17f, 0}, kZ, 45}, kBigCube, {}, true},
        PairCase{"CapsulePastBoxCornerClear", kThinPill, {{1.18f, 1.18f, 0}, kZ, 45}, kBigCube, {}, false},
        PairCase{"CorelessCapsuleOnBoxCorner", Volume::Capsule(0.5f, 0.0f, 2), {{1.28f, 1.28f, 0}}, kBigCube, {}, true},
        PairCase{
            "CorelessCapsuleOffBoxCorner", Volume::Capsule(0.5f, 0.0f, 2), {{1.36f, 1.36f, 0}}, kBigCube, {}, false},
        PairCase{
            "CapsuleBesideTurnedBox", Volume::Capsule(0.1f, 1.0f, 1), {{1.45f, 0, 0}}, kBigCube, {{}, kZ, 45}, true},
        PairCase{
            "CapsuleClearOfTurnedBox", Volume::Capsule(0.1f, 1.0f, 1), {{1.6f, 0, 0}}, kBigCube, {{}, kZ, 45}, false},
        // Box and box: faces, a turned box's edge on a face, and two edges across each other,
        // which only the cross product of the two edges separates.
        PairCase{"BoxesOverlap", kCube, {}, kCube, {{0.99f, 0.5f, 0}}, true},
        PairCase{"BoxesTouch", kCube, {}, kCube, {{1.0f, 0.5f, 0}}, false},
        PairCase{"BoxesApart", kCube, {}, kSlab, {{0, 0, 0.76f}}, false},
        PairCase{"TurnedBoxEdgeInFace", kCube, {}, kCube, {{0.5f + kHalfDiagonal - 0.01f, 0, 0}, kZ, 45}, true},
        PairCase{"TurnedBoxEdgeOffFace", kCube, {}, kCube, {{0.5f + kHalfDiagonal + 0.01f, 0, 0}, kZ, 45}, false},
        PairCase{"CrossedEdgesMeet", kCube, {{}, kZ, 45}, kCube, {{0, 2 * kHalfDiagonal - 0.01f, 0}, kX, 45}, true},
        PairCase{"CrossedEdgesApart", kCube, {{}, kZ, 45}, kCube, {{0, 2 * kHalfDiagonal + 0.01f, 0}, kX, 45}, false},
        PairCase{"BoxInsideBox", Volume::Box(0.1f, 0.1f, 0.1f), {{0.2f, 0, 0}, kY, 30, kX, 20}, kBigCube, {}, true}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// Bullet's shape for a volume, with the rim it keeps around the core: a sphere and a capsule are
// their core grown by the radius, a box keeps no rim (its corners stay sharp).
std::unique_ptr<btConvexShape> BulletShape(const Volume& v) {
  switch (v.kind) {
    case Volume::Kind::Sphere:
      return std::make_unique<btSphereShape>(v.radius);
    case Volume::Kind::Capsule:
      if (v.axis == 0) return std::make_unique<btCapsuleShapeX>(v.radius, 2 * v.halfCore);
      if (v.axis == 2) return std::make_unique<btCapsuleShapeZ>(v.radius, 2 * v.halfCore);
      return std::make_unique<btCapsuleShape>(v.radius, 2 * v.halfCore);
    case Volume::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(btVector3(v.half[0], v.half[1], v.half[2]));
      box->setMargin(0);
      return box;
    }
    case Volume::Kind::Other:
      break;
  }
  return nullptr;
}

TEST(VolumeOverlap, AgreesWithBulletsConvexDistanceOnRandomPoses) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto size = [&] { return 0.05f + 0.95f * unit(rng); };
  auto volume = [&](int kind) {
    if (kind == 0) return Volume::Sphere(size());
    if (kind == 1)
      return Volume::Capsule(size(), unit(rng) < 0.2f ? 0.0f : size(), static_cast<int>(unit(rng) * 3) % 3);
    return Volume::Box(size(), size(), size());
  };
  auto pose = [&] {
    btVector3 axis(unit(rng) - 0.5f, unit(rng) - 0.5f, unit(rng) - 0.5f);
    if (axis.length2() < 1e-4f) axis = btVector3(0, 1, 0);
    return btTransform(btQuaternion(axis.normalized(), unit(rng) * 6.2831853f),
                       btVector3(3 * unit(rng) - 1.5f, 3 * unit(rng) - 1.5f, 3 * unit(rng) - 1.5f));
  };
  const char* kinds[] = {"sphere", "capsule", "box"};
  for (int ka = 0; ka < 3; ++ka)
    for (int kb = ka; kb < 3; ++kb) {
      int overlapping = 0, apart = 0;
      for (int i = 0; i < 400; ++i) {
        const Volume a = volume(ka), b = volume(kb);
        const btTransform ta = pose(), tb = pose();
        auto sa = BulletShape(a), sb = BulletShape(b);
        btGjkEpaSolver2::sResults r;
        const bool coresMeet =
            !btGjkEpaSolver2::Distance(sa.get(), ta, sb.get(), tb, tb.getOrigin() - ta.getOrigin(), r);
        const btScalar rims = sa->getMargin() + sb->getMargin();
        // Too close to the boundary for an iterative answer to settle it.
        if (!coresMeet && std::fabs(r.distance - rims) < 1e-3f) continue;
        const bool expected = coresMeet || r.distance < rims;
        (expected ? overlapping : apart)++;
        ASSERT_EQ(VolumesOverlap(a, ta, b, tb), expected) << kinds[ka] << " and " << kinds[kb] << ", case " << i;
      }
      // Both answers came up often enough for the comparison to mean something.
      EXPECT_GT(overlapping, 40) << kinds[ka] << " and " << kinds[kb];
      EXPECT_GT(apart, 40) << kinds[ka] << " and " << kinds[kb];
    }
}

// The colliders give the tests their volume at world scale: a sphere grows with the largest axis
// of the scale, a capsule's radius with the larger of the two across it and its length along it,
// a box along each axis, and a mirrored axis counts by its size.
struct ScaledCase {
  const char* name;
  friend void PrintTo(const ScaledCase& c, std::ostream* os) { *os << c.name; }  // listed by name
  int kind;  // 0 sphere (radius 0.5), 1 capsule (radius 0.25, height 2, along y), 2 unit box
  engine::Vector3 scale;
  engine::Vector3 probeAt;  // a ball of radius 0.05 on a kinematic body
  bool overlap;
};

class ScaledVolumes : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledVolumes, OverlapAtWorldSize) {
  using namespace engine;
  const ScaledCase& c = GetParam();
  World world;
  GameObject* zone = world.Create("Zone");
  zone->transform().SetLocalScale(c.scale);
  Collider* col = nullptr;
  if (c.kind == 0) col = zone->AddComponent<SphereCollider>();
  if (c.kind == 1) {
    auto* cap = zone->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.25f);
    col = cap;
  }
  if (c.kind == 2) col = zone->AddComponent<BoxCollider>();
  col->SetIsTrigger(true);
  GameObject* probe = world.Create("Probe");
  probe->transform().SetPosition(c.probeAt);
  probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
  probe->AddComponent<SphereCollider>()->SetRadius(0.05f);
  world.Frame(Time::fixedDeltaTime());
  EXPECT_EQ(world.GetSystem<PhysicsSystem>().AreOverlapping(*col, *probe->GetComponent<SphereCollider>()), c.overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledVolumes,
    ::testing::Values(ScaledCase{"SphereGrowsWithItsLargestAxis", 0, {1, 3, 1}, {1.5f, 0, 0}, true},
                      ScaledCase{"SphereNoFurther", 0, {1, 3, 1}, {1.6f, 0, 0}, false},
                      ScaledCase{"SphereMirrored", 0, {-3, 1, 1}, {0, 0, 1.5f}, true},
                      // radius 0.25 * 4 = 1 across, 2 tall: no core left, a ball of radius 1
                      ScaledCase{"CapsuleWidened", 1, {4, 1, 1}, {0, 0, 1.0f}, true},
                      ScaledCase{"CapsuleWidenedNoTaller", 1, {4, 1, 1}, {0, 1.1f, 0}, false},
                      // radius 0.25, 6 tall: the caps' centres at 2.75
                      ScaledCase{"CapsuleStretched", 1, {1, 3, 1}, {0, 3.0f, 0}, true},
                      ScaledCase{"CapsuleStretchedNoWider", 1, {1, 3, 1}, {0.35f, 0, 0}, false},
                      ScaledCase{"BoxStretched", 2, {4, 1, 1}, {2.04f, 0, 0}, true},
                      ScaledCase{"BoxStretchedNoDeeper", 2, {4, 1, 1}, {0, 0, 0.56f}, false},
                      ScaledCase{"BoxMirrored", 2, {1, -4, 1}, {0, -2.04f, 0}, true}),
    [](const ::testing::TestParamInfo<ScaledCase>& info) { return std::string(info.param.name); });

}  // namespace
