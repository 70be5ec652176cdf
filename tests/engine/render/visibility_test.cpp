// The visibility test end to end: real Camera and MeshRenderer components in a headless world
// (no GL context), and the frustum math underneath.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/math/Frustum.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

Matrix4x4 TestViewProjection(Vector3 eye = {}, Quaternion rot = {}) {
  return Matrix4x4::Perspective(60.0f, 9.0f / 16.0f, 0.3f, 100.0f) * Matrix4x4::View(eye, rot);
}

TEST(FrustumTest, PointsAndBoxesAgainstACameraLookingDownZ) {
  Frustum f = Frustum::FromViewProjection(TestViewProjection());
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
  EXPECT_TRUE(f.Intersects({3.0f, -1, 9}, {4.0f, 1, 11})) << "a box straddling the side plane";
  EXPECT_FALSE(f.Intersects({-1, -1, -5}, {1, 1, -3})) << "a box behind the camera";
}

// Notes what its object hears.
struct VisibilityLog : Component {
  std::vector<std::string> events;
  void OnBecameVisible() override { events.push_back("visible"); }
  void OnBecameInvisible() override { events.push_back("invisible"); }
};

using Events = std::vector<std::string>;

// A 9:16 screen, as the game runs; cameras at the origin look down +z unless turned.
class VisibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(GraphicsDevice::IsAvailable()) << "these checks are meant to run without a GL context";
    Screen::Set(540, 960);
  }
  void TearDown() override { Screen::Set(1080, 1920); }

  World world;
  VisibilitySystem& vis = world.GetSystem<VisibilitySystem>();

  Camera* MakeCamera(Vector3 at = {}, Vector3 euler = {}) {
    GameObject* g = world.Create("Camera");
    g->transform().SetPositionAndRotation(at, Quaternion::Euler(euler));
    auto* c = g->AddComponent<Camera>();
    c->farClipPlane = 100.0f;
    return c;
  }
  // A unit cube drawn by a MeshRenderer, with a log beside it.
  GameObject* Defender(Vector3 at) {
    GameObject* g = world.Create("Defender");
    g->transform().SetPosition(at);
    g->AddComponent<MeshRenderer>(MeshFactory::Box(), nullptr);
    g->AddComponent<VisibilityLog>();
    return g;
  }
  static const Events& Log(GameObject* g) { return g->GetComponent<VisibilityLog>()->events; }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.Frame(0.02);
  }
};

TEST_F(VisibilityTest, LeavingTheViewIsToldOnceAndComingBackToo) {
  MakeCamera();
  GameObject* d = Defender({0, 0, 10});
  Frames();
  EXPECT_EQ(Log(d), (Events{"visible"}));
  EXPECT_TRUE(d->GetComponent<MeshRenderer>()->isVisible());
  for (int i = 0; i < 5; ++i) {
    d->transform().SetPosition({0, 0, -10.0f - static_cast<float>(i)});  // runs past the camera
    Frames();
  }
  EXPECT_EQ(Log(d), (Events{"visible", "invisible"}));
  EXPECT_FALSE(d->GetComponent<MeshRenderer>()->isVisible());
  d->transform().SetPosition({0, 0, 10});
  Frames();
  EXPECT_EQ(Log(d), (Events{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, TheCameraTurningAwayOrMovingOnCountsTheSame) {
  Camera* cam = MakeCamera();
  GameObject* d = Defender({0, 0, 10});
  Frames();
  cam->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looks along +x now
  Frames(3);
  EXPECT_EQ(Log(d), (Events{"visible", "invisible"}));
  cam->transform().SetRotation(Quaternion::identity());
  Frames();
  cam->transform().SetPosition({0, 0, 20});  // the defender is behind it now
  Frames(2);
  EXPECT_EQ(Log(d), (Events{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(VisibilityTest, ABoxPartlyInViewIsSeenAndTheMeshSizeCounts) {
  MakeCamera();
  // At z 10 the view's half-width is 3.25: a unit cube at x 3.6 pokes 0.1 into it, and one
  // scaled down to a tenth there does not.
  GameObject* edge = Defender({3.6f, 0, 10});
  GameObject* small = Defender({3.6f, 0, 10});
  small->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
  Frames();
  EXPECT_EQ(Log(edge), (Events{"visible"}));
  EXPECT_TRUE(Log(small).empty());
}

TEST_F(VisibilityTest, InvisibleOnlyWhenNoCameraSeesIt) {
  MakeCamera();
  Camera* back = MakeCamera({}, {0, 180, 0});  // looks down -z
  GameObject* d = Defender({0, 0, 10});
  Frames();
  d->transform().SetPosition({0, 0, -10});  // out of the first, into the second
  Frames(2);
  EXPECT_EQ(Log(d), (Events{"visible"}));
  back->SetEnabled(false);  // a disabled camera sees nothing
  Frames();
  EXPECT_EQ(Log(d), (Events{"visible", "invisible"}));
  back->SetEnabled(true);
  Frames();
  d->transform().SetPosition({30, 0, 0});  // out of both at once
  Frames();
  EXPECT_EQ(Log(d), (Events{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(VisibilityTest, ACameraThatIsDestroyedOrDeactivatedStopsSeeing) {
  Camera* cam = MakeCamera();
  GameObject* d = Defender({0, 0, 10});
  Frames();
  cam->gameObject().SetActive(false);
  Frames();
  EXPECT_EQ(Log(d), (Events{"visible", "invisible"}));
  cam->gameObject().SetActive(true);
  Frames();
  world.Destroy(&cam->gameObject());
  Frames(2);
  EXPECT_EQ(Log(d), (Events{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(VisibilityTest, CameraCullingMaskAndInactiveObjects) {
  Camera* cam = MakeCamera();
  cam->cullingMask = 1u << 0;
  GameObject* d = Defender({0, 0, 10});
  d->SetLayer(5);
  Frames();
  EXPECT_TRUE(Log(d).empty()) << "the camera does not draw layer 5";
  d->SetLayer(0);
  Frames();
  d->SetActive(false);
  Frames();
  EXPECT_EQ(Log(d), (Events{"visible"})) << "deactivating is not leaving the view";
  d->SetActive(true);
  Frames();
  EXPECT_EQ(Log(d), (Events{"visible", "visible"})) << "back, and seen afresh";
}

TEST_F(VisibilityTest, NeverSeenMeansNoEventAndNothingToDrawIsNotSeen) {
  MakeCamera();
  GameObject* behind = Defender({0, 0, -10});
  GameObject* empty = Defender({0, 0, 10});
  empty->GetComponent<MeshRenderer>()->SetMesh(nullptr);
  Frames(2);
  EXPECT_TRUE(Log(behind).empty());
  EXPECT_TRUE(Log(empty).empty()) << "a renderer without a mesh draws nothing";
}

TEST_F(VisibilityTest, AHandlerThatSwitchesOffAnotherRendererMidPass) {
  MakeCamera();
  struct SwitchOff : Component {
    Renderer* victim = nullptr;
    void OnBecameInvisible() override { victim->SetEnabled(false); }
  };
  GameObject* d = Defender({0, 0, 10});
  GameObject* other = Defender({0, 0, 12});  // tested after d in the same pass
  d->AddComponent<SwitchOff>()->victim = other->GetComponent<MeshRenderer>();
  Frames();
  d->transform().SetPosition({0, 0, -10});
  other->transform().SetPosition({0, 0, -10});
  Frames(2);
  EXPECT_EQ(Log(d), (Events{"visible", "invisible"}));
  EXPECT_EQ(Log(other), (Events{"visible"})) << "switched off before its turn: it takes no further part";
  other->GetComponent<MeshRenderer>()->SetEnabled(true);
  other->transform().SetPosition({0, 0, 12});
  Frames();
  EXPECT_EQ(Log(other), (Events{"visible", "visible"}));
}

TEST_F(VisibilityTest, AListenerThatDestroysOrHidesItsObjectIsTheLastToHear) {
  MakeCamera();
  struct Leaver : Component {
    bool destroy = false;
    int* heard = nullptr;  // outside the object, which may be gone
    void OnBecameInvisible() override {
      ++*heard;
      if (destroy)
        GameObject::Destroy(&gameObject());
      else
        gameObject().SetActive(false);
    }
  };
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "hidden");
    GameObject* d = world.Create("Defender");
    d->transform().SetPosition({0, 0, 10});
    d->AddComponent<MeshRenderer>(MeshFactory::Box(), nullptr);
    int leaverHeard = 0;
    auto* leaver = d->AddComponent<Leaver>();
    leaver->destroy = destroy;
    leaver->heard = &leaverHeard;
    Events after;  // outside the object, which may be gone
    struct Later : Component {
      Events* out = nullptr;
      void OnBecameInvisible() override { out->push_back("invisible"); }
    };
    d->AddComponent<Later>()->out = &after;
    Frames();
    d->transform().SetPosition({0, 0, -10});
    Frames(2);
    EXPECT_EQ(leaverHeard, 1) << "the listener before it heard the object leave the view";
    EXPECT_TRUE(after.empty());
    if (!destroy) GameObject::Destroy(d);
    Frames();
  }
}

}  // namespace

TEST_F(VisibilityTest, ASimulationOnlyWorldTestsOnlyWhatHasAListener) {
  world.SetSimulationOnly(true);
  MakeCamera();
  GameObject* heard = Defender({0, 0, 10});
  GameObject* silent = world.Create("Scenery");
  silent->transform().SetPosition({0, 0, 10});
  auto* scenery = silent->AddComponent<MeshRenderer>(MeshFactory::Box(), nullptr);
  Frames();
  EXPECT_EQ(Log(heard), (Events{"visible"}));
  EXPECT_FALSE(scenery->isVisible()) << "nothing hears it: it is not tested";
  // A listener that comes later, to an object drawn already, hears from the next frame on.
  silent->AddComponent<VisibilityLog>();
  Frames();
  EXPECT_EQ(Log(silent), (Events{"visible"}));
  // And one that goes leaves its object untested again.
  GameObject::Destroy(silent->GetComponent<VisibilityLog>());
  Frames();
  silent->transform().SetPosition({0, 0, -10});
  heard->transform().SetPosition({0, 0, -10});
  Frames();
  EXPECT_EQ(Log(heard), (Events{"visible", "invisible"}));
  EXPECT_TRUE(scenery->isVisible()) << "its last test, from when it had a listener";
}
