/*
 * Checks the transform hierarchy: world poses derived from local ones, reparenting, child order
 * and lookup, blending between fixed steps, and references to destroyed objects. Most tests set
 * local values, change the tree or an ancestor and then read the world pose, so a kept matrix that
 * was not refreshed shows up as a wrong number. Only the tests on fixed steps and destruction need
 * to run frames.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {
using testsupport::ExpectNear;

// Despite their names the two objects start as unrelated roots; a test that wants them linked
// calls SetParent itself.
struct TransformTest : testing::Test {
  World world;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
};
}  // namespace

// The local offset (0, 0, 1) is first doubled to (0, 0, 2), then turned 90 degrees about y to (2,
// 0, 0), then moved by the parent's position to (12, 0, 0). Another order would give another
// point.
TEST_F(TransformTest, WorldPoseFollowsTheParentChain) {
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0, 0, 1});
  // Parent's forward is world +x and it doubles distances.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  // Moving the parent moves the (cached) child.
  parent->transform().SetPosition({0, 5, 0});
  // The turned and doubled offset is still (2, 0, 0); only the parent's position under it has
  // changed.
  ExpectNear(child->transform().position(), {2, 5, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseWhenAsked) {
  parent->transform().SetPosition({3, 0, 0});
  parent->transform().SetRotation(Quaternion::Euler(0, 45, 0));
  child->transform().SetPosition({1, 2, 3});
  child->transform().SetParent(&parent->transform());
  ExpectNear(child->transform().position(), {1, 2, 3});
  child->transform().SetParent(nullptr);
  ExpectNear(child->transform().position(), {1, 2, 3});
  // As a root the child has equal local and world positions, (1, 2, 3). Passing false keeps those
  // numbers as the local position, so this time it is the world pose that changes.
  child->transform().SetParent(&parent->transform(), false);
  ExpectNear(child->transform().localPosition(), {1, 2, 3});
}

TEST_F(TransformTest, TheWorldMatrixIsTheParentsTimesTheLocalOneAfterEveryKindOfChange) {
  // The world matrix is kept, and so is the local one while only a parent moves: after each
  // change, read once before it so something was kept, it must be what the chain gives afresh.
  GameObject* grand = GameObject::Create("grand");
  parent->transform().SetParent(&grand->transform(), false);
  child->transform().SetParent(&parent->transform(), false);
  // Unequal scales above turned objects make the product depend on its order, so multiplying the
  // matrices the wrong way round cannot go unnoticed.
  grand->transform().SetLocalScale({1, 2, 0.5f});
  parent->transform().SetLocalPosition({1, -2, 3});
  parent->transform().SetLocalEulerAngles({10, 70, -20});
  child->transform().SetLocalPosition({0.25f, 1, -4});
  // The changes run in this order and build on each other. The first five act on the chain grand,
  // parent, child; the last three move the child elsewhere in the tree.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"grand moves",
       [&] {
         grand->transform().SetLocalPosition({5, 0, 1});
       }},
      {"grand turns",
       [&] {
         grand->transform().SetLocalEulerAngles({0, 33, 5});
       }},
      {"parent grows",
       [&] {
         parent->transform().SetLocalScale({3, 1, 1});
       }},
      {"child turns", [&] { child->transform().SetLocalRotation(Quaternion::Euler(45, 0, 12)); }},
      {"child moves",
       [&] {
         child->transform().SetLocalPosition({-1, 2, 0.5f});
       }},
      {"child keeps its world pose under grand", [&] { child->transform().SetParent(&grand->transform()); }},
      {"child keeps its world pose under parent", [&] { child->transform().SetParent(&parent->transform()); }},
      {"child goes to the root", [&] { child->transform().SetParent(nullptr); }},
  };
  // Rebuilds the world matrix from local values alone, walking up to the root and multiplying each
  // ancestor on the left. It calls nothing that returns a world matrix, so it cannot repeat an
  // outdated one.
  auto fresh = [](const Transform& t) {
    Matrix4x4 m = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    for (const Transform* p = t.parent(); p; p = p->parent())
      m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    (void)child->transform().localToWorldMatrix();
    change();
    const Matrix4x4 got = child->transform().localToWorldMatrix();
    const Matrix4x4 want = fresh(child->transform());
    // The kept and the fresh matrix may be multiplied in a different order, so float rounding can
    // differ slightly and the entries are compared with a tolerance.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], want.m[i], 1e-4f) << "entry " << i;
  }
}

// Children keep the order in which they were attached, and an index past the end gives null. Find
// takes names separated by slashes, starting below the transform it is called on, and gives null
// if a part is not found.
TEST_F(TransformTest, ChildrenAreOrderedAndFoundByPath) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* leaf = GameObject::Create("leaf");
  a->transform().SetParent(&parent->transform());
  b->transform().SetParent(&parent->transform());
  leaf->transform().SetParent(&b->transform());
  ASSERT_EQ(parent->transform().childCount(), 2);
  EXPECT_EQ(parent->transform().GetChild(0), &a->transform());
  EXPECT_EQ(parent->transform().GetChild(1), &b->transform());
  EXPECT_EQ(parent->transform().GetChild(2), nullptr);
  EXPECT_EQ(parent->transform().Find("b/leaf"), &leaf->transform());
  EXPECT_EQ(parent->transform().Find("b/nothing"), nullptr);
  // Moving b to the front pushes a from index 0 to 1; no child is lost or doubled.
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
}

// Accepting this would close a loop, and a walk up the parents would then never reach a root. The
// refused call leaves the parent a root and logs the reason.
TEST_F(TransformTest, RefusesToParentUnderItsOwnDescendant) {
  child->transform().SetParent(&parent->transform());
  LogCapture log;
  parent->transform().SetParent(&child->transform());
  EXPECT_EQ(parent->transform().parent(), nullptr);
  EXPECT_TRUE(log.Contains("SetParent refused"));
}

TEST_F(TransformTest, InterpolatedRenderPoseBlendsStepsButNotTeleports) {
  Transform& t = parent->transform();
  t.SetInterpolate(true);
  t.SetPosition({0, 0, 0});
  // One fixed step moving the object by 1 on z.
  struct Mover : Component {
    void FixedUpdate() override { transform().Translate({0, 0, 1}, true); }
  };
  parent->AddComponent<Mover>();
  // A frame of 0.02 s runs exactly one fixed step here, as the single unit of movement shows.
  world.Frame(0.02);
  ExpectNear(t.position(), {0, 0, 1});
  // position() already gives the result of the step, while RenderMatrix blends from the pose
  // before it: halfway between z = 0 and z = 1 is 0.5.
  ExpectNear(t.RenderMatrix(0.5f).GetPosition(), {0, 0, 0.5f});
  ExpectNear(child->transform().RenderMatrix(0.5f).GetPosition(), {0, 0, 0});  // not interpolated
  t.Teleport();
  // After a teleport there is no earlier pose left to blend from, so a factor of 0.5 gives the
  // current position, z = 1, and not a point on the way.
  ExpectNear(t.RenderMatrix(0.5f).GetPosition(), t.position());
  EXPECT_TRUE(t.WasTeleported());
  world.Frame(0.02);
  EXPECT_FALSE(t.WasTeleported()) << "the mark lasts until the end of the next fixed step";
}

// The reference is to the child, but only the parent is destroyed, so the mark has to reach
// descendants within the Destroy call itself.
TEST_F(TransformTest, ObjectRefTurnsNullFromTheDestroyCallOn) {
  ObjectRef ref(*child);
  ObjectRef empty;
  EXPECT_EQ(ref.Get(), child);
  EXPECT_EQ(empty.Get(), nullptr);
  child->transform().SetParent(&parent->transform());
  GameObject::Destroy(parent);  // takes the child with it
  EXPECT_EQ(ref.Get(), nullptr) << "gone for callers at once";
  // After this frame the raw parent and child pointers must not be used; the reference can still
  // be asked.
  world.Frame(0.02);
  EXPECT_EQ(ref.Get(), nullptr) << "and stays gone once the memory is freed";
}
