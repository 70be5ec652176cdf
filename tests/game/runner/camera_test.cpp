// The follow camera: its target from the runner's offset, the shake and its resting pose, the
// swoop of an air dunk and the reset at a level start.
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/CharController.h"
#include "game/runner/SmoothCamFollower.h"
#include "tests/game/runner/RunnerWorld.h"

using engine::Vector3;
using runnertest::RunnerWorld;

namespace {

// The offset is limited first and then scaled. Sideways, -4.85 to 4.85 maps onto minX to maxX, so
// 2.425 is half way and gives 1, while 6 is held at 2. Upward, 0 to 12.67 maps onto 5.5 to 17.5,
// so 6.335 gives 11.5, and -3 stays at 5.5.
TEST(CameraFollow, TargetMapsTheLaneOntoTheCameraRange) {
  RunnerWorld w;
  SmoothCamFollower& cam = *w.camera;
  cam.minX = -2.0f;
  cam.maxX = 2.0f;
  struct Case {
    Vector3 offset;
    float x, y;
  };
  for (const Case c : {Case{{0, 0, 0}, 0, 5.5f}, Case{{4.85f, 0, 0}, 2, 5.5f}, Case{{-4.85f, 0, 0}, -2, 5.5f},
                       Case{{6, 0, 0}, 2, 5.5f}, Case{{2.425f, 0, 0}, 1, 5.5f}, Case{{0, 12.67f, 0}, 0, 17.5f},
                       Case{{0, 25, 0}, 0, 17.5f}, Case{{0, 6.335f, 0}, 0, 11.5f}, Case{{0, -3, 0}, 0, 5.5f}}) {
    cam.SetCamPosition(c.offset);
    EXPECT_NEAR(cam.newCamX, c.x, 1e-5f) << c.offset.x;
    EXPECT_NEAR(cam.newCamY, c.y, 1e-5f) << c.offset.y;
  }
}

TEST(CameraFollow, GlidesTowardTheTargetAtTheRestingDepth) {
  RunnerWorld w;
  w.StartScreen();
  w.FirstTouch();
  w.camera->SetCamPosition({4.85f, 6.335f, 0});
  // The runner gets the same offset as the target, so a target worked out again from the runner
  // while frames pass stays where the test put it.
  w.runner->charTransform->SetLocalPosition({4.85f, 6.335f, 0});
  w.Seconds(2.0);
  const Vector3 p = w.camera->transform().localPosition();
  EXPECT_NEAR(p.x, w.camera->maxX, 0.05f);
  EXPECT_NEAR(p.y, 11.5f, 0.1f);
  EXPECT_NEAR(p.z, SmoothCamFollower::kRestZ, 0.05f);
}

TEST(CameraShake, EndsInTheRestingPoseEvenWhenTheCameraWasTurned) {
  RunnerWorld w;
  w.StartScreen();
  w.camera->newCamX = 1.5f;
  // A turn far from the resting pose: the shake has to end at the fixed angles (22.5, 0, 0), not
  // at the ones it found when it started.
  w.camera->transform().SetLocalEulerAngles({5, 40, 10});
  w.camera->StartCoroutine(w.camera->Shake(0.25f));
  // Three frames are 0.05 s, well inside the shake; the half second further down takes it past its
  // end.
  w.Frames(3);
  EXPECT_TRUE(w.camera->isShaking);
  const Vector3 during = w.camera->transform().localPosition();
  EXPECT_GT((during - Vector3(1.5f, 5.5f, -7.5f)).Magnitude(), 0.0f) << "the camera shakes";
  w.Seconds(0.5);
  EXPECT_FALSE(w.camera->isShaking);
  const Vector3 p = w.camera->transform().localPosition();
  const Vector3 e = w.camera->transform().localEulerAngles();
  EXPECT_NEAR(p.x, 1.5f, 0.02f);  // the follow has taken over again from the resting pose
  EXPECT_NEAR(p.y, 5.5f, 0.02f);
  EXPECT_NEAR(p.z, -7.5f, 0.02f);
  EXPECT_NEAR(e.x, 22.5f, 1e-3f);
  EXPECT_NEAR(e.y, 0.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

TEST(CameraSwoop, DropsForAnAirDunkAndTheLevelStartPutsItBack) {
  RunnerWorld w;
  w.StartScreen();
  w.camera->newCamX = 1.0f;
  w.camera->newCamY = 9.0f;
  w.camera->GoDown();
  // The drop uses the same flag as the shake, and the follow stays off while it is set.
  EXPECT_TRUE(w.camera->isShaking);
  w.Seconds(0.25);
  EXPECT_TRUE(w.camera->isShaking) << "following waits for the drop";
  ASSERT_TRUE(w.RunUntil([&] { return !w.camera->isShaking; }, 0.5));
  // The drop ended at (x, y - yMinus, zOnEnd); the follow took one step back toward the target
  // in the same frame.
  const Vector3 p = w.camera->transform().localPosition();
  EXPECT_NEAR(p.x, 1.0f, 0.02f);
  // From height 9 the drop goes down 3 units to 6; the wide tolerance leaves room for the follow's
  // one step back up.
  EXPECT_NEAR(p.y, 6.0f, 0.4f);
  EXPECT_NEAR(p.z, -6.5f, 0.15f);
  EXPECT_LT(p.y, 7.0f);

  // This drop is cut off after 5 frames, so its movement is still under way when the level starts
  // again.
  w.camera->GoDown();
  w.Frames(5);
  w.runner->OnLevelRefresh();
  w.StartScreen();
  EXPECT_FALSE(w.camera->isShaking);
  // Exact equality with no frame in between: the level start places the camera at once instead of
  // letting it glide there.
  EXPECT_EQ(w.camera->transform().localPosition(), Vector3(0, 5.5f, -7.5f));
  w.Seconds(1.0);
  EXPECT_NEAR((w.camera->transform().localPosition() - Vector3(0, 5.5f, -7.5f)).Magnitude(), 0.0f, 1e-3f)
      << "a drop cut off by the level start does not pull the camera away again";
}

TEST(CameraFollow, ASecondFollowerStaysUnregistered) {
  RunnerWorld w;
  SmoothCamFollower* first = SmoothCamFollower::Instance;
  ASSERT_EQ(first, w.camera);
  // The rig's camera already holds the static Instance. If a later follower took it over, code
  // that goes through Instance would move a camera other than the runner's.
  w.world->Create("Another")->AddComponent<SmoothCamFollower>();
  EXPECT_EQ(SmoothCamFollower::Instance, first);
}

}  // namespace
