/*
 * Checks a view frustum against single points and boxes, then the visible and invisible events a
 * world sends as objects enter and leave the view. The camera supplies a matrix and a layer mask;
 * the renderer supplies a box around its object and writes each event to a journal. The fixture
 * joins them in one world: a test registers its cameras, places a defender, runs a frame, then
 * changes something and runs another. The journal is not cleared between checks, so each
 * expectation lists the events since the test began.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/World.h"
#include "engine/physics/Frustum.h"
#include "engine/physics/ViewSource.h"
#include "engine/physics/VisibilitySystem.h"
#include "engine/physics/VisibilityTarget.h"

using namespace engine;

namespace {

// A perspective camera at a fixed pose, standing in for the render layer's Camera.
struct TestCamera : ViewSource {
  Vector3 eye;
  Quaternion rot;
  std::uint32_t layers = 0xFFFFFFFFu;
  Matrix4x4 ViewProjectionMatrix() const override {
    // The view matrix stands on the right so that it applies first: world to camera space, then
    // the projection.
    return Matrix4x4::Perspective(60.0f, 9.0f / 16.0f, 0.3f, 100.0f) * Matrix4x4::View(eye, rot);
  }
  std::uint32_t VisibleLayers() const override { return layers; }
};

// A unit cube drawn at its object's position, standing in for a renderer; notes its events.
struct TestRenderer : Component, VisibilityTarget {
  explicit TestRenderer(std::vector<std::string>* j) : journal(j) {}
  std::vector<std::string>* journal;
  GameObject& VisibilityObject() const override { return gameObject(); }
  bool WorldBounds(Vector3& mn, Vector3& mx) const override {
    // Bounds follow the position alone, not rotation or scale: an object at z = 10 spans 9.5 to
    // 10.5.
    Vector3 p = transform().position();
    mn = p - Vector3{0.5f, 0.5f, 0.5f};
    mx = p + Vector3{0.5f, 0.5f, 0.5f};
    return true;
  }
  void Awake() override { world().GetSystem<VisibilitySystem>().AddTarget(*this); }
  void OnDestroy() override { world().GetSystem<VisibilitySystem>().RemoveTarget(*this); }
  void OnBecameVisible() override { journal->push_back("visible"); }
  void OnBecameInvisible() override { journal->push_back("invisible"); }
};

TEST(FrustumTest, PointsAndBoxesAgainstACameraLookingDownZ) {
  TestCamera cam;
  cam.eye = {0, 0, 0};
  Frustum f = Frustum::FromViewProjection(cam.ViewProjectionMatrix());
  struct Case {
    Vector3 p;
    bool inside;
  } cases[] = {
      {{0, 0, 10}, true},                          // straight ahead
      {{0, 0, -10}, false},                        // behind
      {{0, 0, 0.1f}, false},                       // nearer than the near plane
      {{0, 0, 150}, false},                        // past the far plane
      {{0, 5, 10}, true},                          // within the 30 degree half-angle upward (tan 30 * 10 = 5.77)
      {{0, 6.5f, 10}, false}, {{3, 0, 10}, true},  // within the narrower side view (5.77 * 9 / 16 = 3.25)
      {{3.6f, 0, 10}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y << ", " << c.p.z;
  }
  // The side plane lies at x = 2.92 for z = 9 and 3.57 for z = 11, so the corner at x = 3, z = 11
  // is inside while the whole face at x = 4 is outside.
  EXPECT_TRUE(f.Intersects({3.0f, -1, 9}, {4.0f, 1, 11})) << "a box straddling the side plane";
  EXPECT_FALSE(f.Intersects({-1, -1, -5}, {1, 1, -3})) << "a box behind the camera";
}

class VisibilityTest : public ::testing::Test {
 protected:
  World world;
  // Bound from world, so it must stay declared after it: members are initialised in declaration
  // order.
  VisibilitySystem& vis = world.GetSystem<VisibilitySystem>();
  std::vector<std::string> journal;
  TestCamera cam;

  GameObject* Defender(Vector3 at) {
    GameObject* g = world.Create("Defender");
    g->transform().SetPosition(at);
    g->AddComponent<TestRenderer>(&journal);
    return g;
  }
};

TEST_F(VisibilityTest, LeavingTheViewIsToldOnceAndComingBackToo) {
  vis.AddCamera(cam);
  GameObject* d = Defender({0, 0, 10});
  world.Frame(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"visible"}));
  // Five frames out of view, at z = -10 to -14, must add a single "invisible": the event marks the
  // change, not the state.
  for (int i = 0; i < 5; ++i) {
    d->transform().SetPosition({0, 0, -10.0f - static_cast<float>(i)});  // runs past the camera
    world.Frame(0.02);
  }
  d->transform().SetPosition({0, 0, 10});
  world.Frame(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, NeverSeenMeansNoEvent) {
  vis.AddCamera(cam);
  Defender({0, 0, -10});
  world.Frame(0.02);
  world.Frame(0.02);
  EXPECT_TRUE(journal.empty());
}

TEST_F(VisibilityTest, InvisibleOnlyWhenNoCameraSeesIt) {
  TestCamera back;
  back.eye = {0, 0, 0};
  back.rot = Quaternion::Euler(0, 180, 0);  // looks down -z
  vis.AddCamera(cam);
  vis.AddCamera(back);
  GameObject* d = Defender({0, 0, 10});
  world.Frame(0.02);
  d->transform().SetPosition({0, 0, -10});  // out of the first, into the second
  world.Frame(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"visible"}));
  // Nothing moves here; losing the last camera that sees the object is enough for the event.
  vis.RemoveCamera(back);
  world.Frame(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(VisibilityTest, CameraLayersAndInactiveObjects) {
  // Bit n of the mask stands for layer n, so this camera accepts layer 0 and leaves out layer 5.
  cam.layers = 1u << 0;
  vis.AddCamera(cam);
  GameObject* d = Defender({0, 0, 10});
  d->SetLayer(5);
  world.Frame(0.02);
  EXPECT_TRUE(journal.empty()) << "the camera does not draw layer 5";
  d->SetLayer(0);
  world.Frame(0.02);
  d->SetActive(false);
  world.Frame(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"visible"})) << "deactivating is not leaving the view";
  // The second "visible" comes with no "invisible" before it, so a listener can't count on the two
  // events alternating.
  d->SetActive(true);
  world.Frame(0.02);
  EXPECT_EQ(journal, (std::vector<std::string>{"visible", "visible"})) << "back, and seen afresh";
}

}  // namespace
