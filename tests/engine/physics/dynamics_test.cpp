#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class DynamicsTest : public ::testing::Test {
 protected:
  World world;
  PhysicsSystem& physics = world.GetSystem<PhysicsSystem>();

  GameObject* Crate(Vector3 at, bool kinematic) {
    GameObject* g = world.Create("Crate");
    g->transform().SetPosition(at);
    g->AddComponent<BoxCollider>();
    g->AddComponent<Rigidbody>()->SetIsKinematic(kinematic);
    return g;
  }
  void Seconds(float s) {
    const int frames = static_cast<int>(std::lround(s / 0.02f));
    for (int i = 0; i < frames; ++i) world.Frame(0.02);
  }
};

struct GroundCase {
  const char* name;
  friend void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.name; }  // listed by name
  std::function<void(World&, PhysicsSystem&)> make;
};

class GroundTest : public DynamicsTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundTest, KinematicBodyHoldsThenFallsAndRestsWhenMadeDynamic) {
  GetParam().make(world, physics);
  GameObject* crate = Crate({0, 5, 0}, true);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(crate->transform().position().y, 5.0f) << "kinematic bodies stay where they are put";

  // What the game does to a defender's bones: zero velocity, then let physics have it.
  auto* rb = crate->GetComponent<Rigidbody>();
  rb->SetVelocity(Vector3::zero());
  rb->SetIsKinematic(false);
  Seconds(0.5f);
  const float midway = crate->transform().position().y;
  EXPECT_LT(midway, 4.0f);
  EXPECT_GT(midway, 0.5f);
  Seconds(3.0f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f) << "resting on the ground, half its size up";
  EXPECT_LT(rb->velocity().Magnitude(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, GroundTest,
                         ::testing::Values(GroundCase{"Plane",
                                                      [](World&, PhysicsSystem& p) { p.EnableGroundPlane(0.0f); }},
                                           GroundCase{"Box",
                                                      [](World& w, PhysicsSystem&) {
                                                        GameObject* g = w.Create("Floor");
                                                        g->transform().SetPosition({0, -0.5f, 0});
                                                        g->AddComponent<BoxCollider>()->SetSize({50, 1, 50});
                                                      }}),
                         [](const ::testing::TestParamInfo<GroundCase>& i) { return std::string(i.param.name); });

TEST_F(DynamicsTest, FallFollowsGameTimeNotRealTime) {
  // At time scale 0.1 with the step scaled alike (as the slow motion does), ten real seconds are
  // one game second: the body falls as far as in one second at full speed.
  GameObject* normal = Crate({0, 100, 0}, false);
  Seconds(1.0f);
  const float fallen = 100.0f - normal->transform().position().y;
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 1.0f, 0.3f);

  GameObject* slow = Crate({10, 100, 0}, false);
  normal->SetActive(false);
  Time::SetTimeScale(0.1f);
  Time::SetFixedDeltaTime(0.002f);
  Seconds(10.0f);
  EXPECT_NEAR(100.0f - slow->transform().position().y, fallen, 0.3f);
}

TEST_F(DynamicsTest, MovingADynamicBodyByHandPutsItThere) {
  physics.EnableGroundPlane();
  GameObject* ball = world.Create("Ball");
  ball->transform().SetPosition({0, 0.5f, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* rb = ball->AddComponent<Rigidbody>();
  Seconds(1.0f);
  rb->SetVelocity(Vector3::zero());
  ball->transform().SetPosition({3, 4, 0});  // the ball goes back to the hoop
  world.Frame(0.02);
  EXPECT_NEAR(ball->transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(ball->transform().position().y, 4.0f, 0.01f);
  Seconds(2.0f);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

TEST_F(DynamicsTest, KinematicBodyPushesADynamicOne) {
  physics.EnableGroundPlane();
  GameObject* pusher = Crate({-2, 0.5f, 0}, true);
  GameObject* crate = Crate({0, 0.5f, 0}, false);
  for (int i = 0; i < 100; ++i) {
    pusher->transform().SetPosition({-2.0f + 0.03f * static_cast<float>(i), 0.5f, 0});
    world.Frame(0.02);
  }
  EXPECT_GT(crate->transform().position().x, 0.5f);
}

TEST_F(DynamicsTest, AKinematicBodyHandsItsSpeedOnInAContact) {
  // A paddle swept at 3 units a second into a resting ball, then stopped: the ball leaves at
  // about the paddle's speed and rolls on. Were the paddle's speed not worked out where the two
  // meet, the ball would only be shoved out of the way and stop with the paddle.
  physics.EnableGroundPlane();
  GameObject* paddle = world.Create("Paddle");
  paddle->AddComponent<BoxCollider>()->SetSize({0.2f, 1, 2});
  paddle->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* ball = world.Create("Ball");
  ball->transform().SetPosition({0, 0.25f, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  auto* body = ball->AddComponent<Rigidbody>();
  body->SetDrag(0.0f);
  float x = -3.0f;
  for (int i = 0; i < 75; ++i) {
    x += 3.0f * 0.02f;
    paddle->transform().SetPosition({x, 0.5f, 0});
    world.Frame(0.02);
  }
  Seconds(0.5f);
  EXPECT_GT(body->velocity().x, 2.0f) << "the ball left at the paddle's speed";
  EXPECT_LT(body->velocity().x, 4.0f) << "and no faster";
  EXPECT_GT(ball->transform().position().x, x + 1.5f) << "and rolled on past where the paddle stopped";
}

// Whether the forearm's joint comes a step before its own body: the joint holds either way.
class ElbowTest : public DynamicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ElbowTest, JointHoldsTwoBonesTogetherAsTheyFall) {
  physics.EnableGroundPlane();
  GameObject* upper = world.Create("UpperArm");
  upper->transform().SetPosition({0, 3, 0});
  upper->AddComponent<CapsuleCollider>()->SetRadius(0.1f);
  upper->GetComponent<CapsuleCollider>()->SetHeight(0.6f);
  auto* upperBody = upper->AddComponent<Rigidbody>();
  upperBody->SetIsKinematic(true);

  GameObject* lower = world.Create("ForeArm");
  lower->transform().SetParent(&upper->transform(), false);
  lower->transform().SetLocalPosition({0, -0.6f, 0});
  lower->AddComponent<CapsuleCollider>()->SetRadius(0.08f);
  lower->GetComponent<CapsuleCollider>()->SetHeight(0.6f);
  const bool jointFirst = GetParam();
  if (!jointFirst) lower->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* joint = lower->AddComponent<CharacterJoint>();
  if (jointFirst) {
    world.Frame(0.02);
    lower->AddComponent<Rigidbody>()->SetIsKinematic(true);
  }
  joint->SetConnectedBody(upperBody);
  joint->SetAnchor({0, 0.3f, 0});  // the elbow: top of the forearm, bottom of the upper arm
  joint->SetLimits(60, 60, 10);
  Seconds(0.2f);

  upperBody->SetIsKinematic(false);
  lower->GetComponent<Rigidbody>()->SetIsKinematic(false);
  upperBody->SetAngularVelocity({0, 0, 4});  // tumble a little
  float worst = 0.0f;
  for (int i = 0; i < 150; ++i) {
    world.Frame(0.02);
    Vector3 elbowFromUpper = upper->transform().TransformPoint({0, -0.3f, 0});
    Vector3 elbowFromLower = lower->transform().TransformPoint({0, 0.3f, 0});
    worst = std::max(worst, Vector3::Distance(elbowFromUpper, elbowFromLower));
  }
  EXPECT_LT(worst, 0.05f) << "the elbow stays joined";
  EXPECT_LT(upper->transform().position().y, 1.0f) << "the arm fell";
  EXPECT_GT(upper->transform().position().y, 0.0f) << "and lies on the ground";
}

INSTANTIATE_TEST_SUITE_P(AddedInEitherOrder, ElbowTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "JointFirst" : "BodyFirst"); });

}  // namespace

// The contact pools are sized for what the game touches at once; a pile past them must still
// rest on the ground, each body with its own contact.
TEST_F(DynamicsTest, MoreRestingBodiesThanTheContactPoolsHoldAllStayUp) {
  physics.EnableGroundPlane(0.0f);
  std::vector<GameObject*> crates;
  for (int i = 0; i < 400; ++i)
    crates.push_back(Crate({static_cast<float>(i % 20) * 3.0f, 0.6f, static_cast<float>(i / 20) * 3.0f}, false));
  Seconds(1.0f);
  int resting = 0;
  for (GameObject* c : crates) resting += std::fabs(c->transform().position().y - 0.5f) < 0.05f ? 1 : 0;
  EXPECT_EQ(resting, 400);
}
