// The showcase's runner, headless: its body is the shared rig driven by the content's Run and
// Dribble clips through an Animator, and the clips keep its feet and ball on the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "scene/showcase/Showcase.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerCycle = 36;  // the Run clip is 0.6 s long

Transform* Find(Transform& t, const std::string& name) {
  for (Transform* c : t.children()) {
    if (c->gameObject().name() == name) return c;
    if (Transform* deeper = Find(*c, name)) return deeper;
  }
  return nullptr;
}

// Every renderer below `t` whose object is called `name`.
void Renderers(Transform& t, const std::string& name, std::vector<MeshRenderer*>& out) {
  for (Transform* c : t.children()) {
    if (c->gameObject().name() == name)
      if (auto* r = c->gameObject().GetComponent<MeshRenderer>()) out.push_back(r);
    Renderers(*c, name, out);
  }
}

class ShowcaseRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(GraphicsDevice::IsAvailable());
    scene = BuildShowcase(world, std::string(COURTDASH_SOURCE_DIR) + "/content/anim");
    ASSERT_NE(scene.runnerAnimator, nullptr);
    model = &scene.runnerAnimator->transform();
  }
  // The pose the animator wrote, in the runner's own space (the runner moves along the road).
  struct Pose {
    std::vector<Vector3> points;
  };
  Pose Sample() {
    Pose p;
    Transform& root = scene.runner->transform();
    for (const char* bone : kBones) p.points.push_back(root.InverseTransformPoint(Find(*model, bone)->position()));
    return p;
  }
  static constexpr const char* kBones[] = {"mixamorig:Hips",     "mixamorig:LeftFoot",  "mixamorig:RightFoot",
                                           "mixamorig:LeftHand", "mixamorig:RightHand", "mixamorig:Head",
                                           "basketball"};
  World world;
  ShowcaseScene scene;
  Transform* model = nullptr;
};

TEST_F(ShowcaseRunnerTest, TheAnimatorRunsAndDribblesOnTheRigsBones) {
  world.Frame(kFrame);
  const Animator& a = *scene.runnerAnimator;
  EXPECT_EQ(a.currentStateName(0), "Run");
  EXPECT_EQ(a.currentStateName(1), "Dribble");
  ASSERT_NE(Find(*model, "mixamorig:Hips"), nullptr) << "the model's bones come from the shared rig";
  EXPECT_EQ(Find(*model, "mixamorig:Hips")->parent(), model);

  // Every sampled bone moves from one frame to the next...
  Pose before = Sample();
  world.Frame(kFrame);
  Pose after = Sample();
  for (std::size_t i = 0; i < before.points.size(); ++i)
    EXPECT_GT(Vector3::Distance(before.points[i], after.points[i]), 1e-3f) << kBones[i] << " stood still";
  // ...and the loop closes: one cycle later the pose is the same again, and the state goes on.
  for (int i = 0; i < kFramesPerCycle; ++i) world.Frame(kFrame);
  Pose cycled = Sample();
  for (std::size_t i = 0; i < after.points.size(); ++i) {
    SCOPED_TRACE(kBones[i]);
    testsupport::ExpectNear(cycled.points[i], after.points[i], 2e-3f);
  }
  EXPECT_EQ(a.currentStateName(0), "Run");
  EXPECT_GT(a.normalizedTime(0), 1.0f);
}

TEST_F(ShowcaseRunnerTest, FeetAndBallMeetTheGroundOncePerCycleWithoutSinkingIntoIt) {
  std::vector<MeshRenderer*> soles, ball;
  Renderers(*model, "Sole", soles);
  Renderers(*model, "Ball", ball);
  ASSERT_EQ(soles.size(), 2u);
  ASSERT_EQ(ball.size(), 1u);
  // The road is at height 0 under the whole loop the runner covers.
  float lowestSole[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  float highestSole[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  float lowestBall = std::numeric_limits<float>::max(), highestBall = std::numeric_limits<float>::lowest();
  for (int i = 0; i < kFramesPerCycle; ++i) {
    world.Frame(kFrame);
    for (int s = 0; s < 2; ++s) {
      lowestSole[s] = std::min(lowestSole[s], soles[static_cast<std::size_t>(s)]->bounds().min.y);
      highestSole[s] = std::max(highestSole[s], soles[static_cast<std::size_t>(s)]->bounds().min.y);
    }
    lowestBall = std::min(lowestBall, ball[0]->bounds().min.y);
    highestBall = std::max(highestBall, ball[0]->bounds().max.y);
  }
  for (int s = 0; s < 2; ++s) {
    EXPECT_GT(lowestSole[s], -0.06f) << "foot " << s << " sinks into the road";
    EXPECT_LT(lowestSole[s], 0.06f) << "foot " << s << " never touches the road";
    EXPECT_GT(highestSole[s], 0.3f) << "foot " << s << " is not lifted in its stride";
  }
  // The box around a turning ball is a little larger than the ball: allow for it.
  EXPECT_GT(lowestBall, -0.08f) << "the ball sinks into the road";
  EXPECT_LT(lowestBall, 0.06f) << "the ball never bounces off the road";
  const float hand = Find(*model, "mixamorig:RightHand")->position().y;
  EXPECT_GT(highestBall, 0.8f * hand) << "the ball does not come back up to the hand";
}

}  // namespace
