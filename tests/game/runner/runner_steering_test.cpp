// The runner's movement: the first touch, the drag steering and its bounds, the lean, the
// two-steps-per-step rule and the steering divider.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/runner/CharController.h"
#include "game/ui/UIController.h"
#include "sdk/data/DataModel.h"
#include "tests/game/runner/RunnerWorld.h"

using runnertest::RunnerWorld;

namespace {

float LeanOf(const CharController& c) {
  float y = c.currentCharPack->localEulerAngles().y;
  return y > 180.0f ? y - 360.0f : y;
}

TEST(RunnerStart, FirstTouchStartsTheRunWithTenPower) {
  RunnerWorld w;
  w.StartScreen();
  w.Seconds(1.0);
  EXPECT_EQ(GameManager::gameState, GameStates::BeforeStart);
  EXPECT_TRUE(w.runner->isLocked);
  EXPECT_FLOAT_EQ(w.runner->distanceOnPathTravelled, 0.0f) << "the runner waits on the start screen";
  EXPECT_EQ(w.ActiveState(), "IDLE");

  w.FirstTouch();
  EXPECT_EQ(GameManager::gameState, GameStates::Play);
  EXPECT_FALSE(w.runner->isLocked);
  EXPECT_EQ(w.runner->totalPowerAmount, 10);
  EXPECT_EQ(w.runner->powerStepCounter, 0);
  EXPECT_EQ(w.ActiveState(), "WALK_Type_1");

  const float before = w.runner->distanceOnPathTravelled;
  w.Seconds(1.0);
  // 9 units per second along the path, in whole fixed steps.
  EXPECT_NEAR(w.runner->distanceOnPathTravelled - before, 9.0f, 9.0f * 0.021f);
  EXPECT_NEAR(w.runnerRoot->transform().position().z, w.runner->distanceOnPathTravelled, 1e-3f);
}

// Where a drag aims: with the lane [-4.85, 4.85] and 100 pixels per unit, the lane width is taken
// off the pointer travel before the division.
struct AimCase {
  const char* name;
  float pointerTravel;  // pixels to the right of where the touch began
  float expected;
  friend void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }
};

class SteeringAim : public ::testing::TestWithParam<AimCase> {};

TEST_P(SteeringAim, TargetOfADrag) {
  const AimCase& c = GetParam();
  RunnerWorld w;
  w.StartScreen();
  w.FirstTouch();
  w.runner->inputSpeedDivider = 100.0f;
  w.runner->charTransform->SetLocalPosition({0, 0, 0});
  w.TouchDown(300, 600);
  w.Frame();
  w.DragTo(300 + c.pointerTravel, 600);
  w.Frame();
  EXPECT_NEAR(w.runner->charNextPos.x, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Runner, SteeringAim,
                         ::testing::Values(AimCase{"HeldStillAimsLeftOfTheStart", 0.0f, -0.097f},
                                           AimCase{"FarRightIsClampedToTheLane", 500.0f, 4.85f},
                                           AimCase{"FarLeftIsClampedToTheLane", -2000.0f, -4.85f},
                                           AimCase{"SmallDragRight", 109.7f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunnerSteering, OffsetNeverLeavesTheLaneWhateverThePointerDoes) {
  RunnerWorld w;
  w.StartScreen();
  w.FirstTouch();
  w.TouchDown(540, 600);
  w.Frame();
  float minX = 0, maxX = 0;
  for (int i = 0; i < 240; ++i) {
    // A wild zig-zag far past both screen edges.
    const float x = 540.0f + 6000.0f * std::sin(static_cast<float>(i) * 0.08f);
    w.DragTo(x, 600);
    w.Frame();
    const float target = w.runner->charNextPos.x;
    const float offset = w.runner->charTransform->localPosition().x;
    ASSERT_GE(target, w.runner->posXMin);
    ASSERT_LE(target, w.runner->posXMax);
    ASSERT_GE(offset, w.runner->posXMin);
    ASSERT_LE(offset, w.runner->posXMax);
    minX = std::min(minX, offset);
    maxX = std::max(maxX, offset);
  }
  // The drags did reach both sides, so the bounds were tested, not merely never approached.
  EXPECT_LT(minX, -3.0f);
  EXPECT_GT(maxX, 3.0f);
}

TEST(RunnerSteering, TouchOnAButtonDoesNotSteer) {
  RunnerWorld w;
  w.world->Create("UIController")->AddComponent<UIController>();
  engine::GameObject* canvas = w.world->Create("Menu");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* button = w.world->Create("Button");
  button->transform().SetParent(&canvas->transform(), false);
  auto* rt = button->AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({200, 200});
  button->AddComponent<engine::Image>();
  w.StartScreen();

  w.TouchDown(100, 100);  // on the button
  w.Frame();
  EXPECT_EQ(GameManager::gameState, GameStates::BeforeStart) << "a touch on a button does not start the level";
  w.Release();
  w.Frame();
  w.FirstTouch();
  ASSERT_EQ(GameManager::gameState, GameStates::Play);
  w.Frames(2);
  EXPECT_FALSE(w.runner->isInputDown);

  const float before = w.runner->charTransform->localPosition().x;
  w.TouchDown(100, 100);
  w.Frame();
  EXPECT_FALSE(w.runner->isInputDown) << "a touch that begins on a button does not steer";
  w.DragTo(900, 100);
  w.Frames(10);
  EXPECT_FLOAT_EQ(w.runner->charTransform->localPosition().x, before);
  w.Release();
  w.Frame();

  w.TouchDown(700, 600);  // off the button
  w.Frame();
  EXPECT_TRUE(w.runner->isInputDown);
}

TEST(RunnerLean, StaysWithinThirtyDegreesDecaysAndSettlesWhenTheFingerStops) {
  RunnerWorld w;
  w.StartScreen();
  w.FirstTouch();
  w.runner->inputSpeedDivider = 10.0f;
  w.TouchDown(100, 600);
  w.Frame();
  w.runner->countCheck = 0;  // the lean is sampled on the sixth drag frame from here
  // A hard swing to the right: the first sample after six drag frames asks for far more than 30.
  float maxLean = 0.0f;
  for (int i = 0; i < 6; ++i) {
    w.DragTo(100.0f + 160.0f * static_cast<float>(i + 1), 600);
    w.Frame();
    maxLean = std::max(maxLean, std::fabs(LeanOf(*w.runner)));
    EXPECT_LE(std::fabs(w.runner->yRot), 30.0f);
  }
  const float sampled = w.runner->yRot;
  EXPECT_FLOAT_EQ(sampled, 30.0f) << "a big sample is clamped to 30";
  // Between samples the request decays by 0.25 per drag frame.
  w.Frame();
  EXPECT_FLOAT_EQ(w.runner->yRot, 29.75f);
  w.Frame();
  EXPECT_FLOAT_EQ(w.runner->yRot, 29.5f);
  for (int i = 0; i < 20; ++i) {
    w.Frame();
    maxLean = std::max(maxLean, std::fabs(LeanOf(*w.runner)));
  }
  EXPECT_LE(maxLean, 30.0f + 1e-3f);
  EXPECT_GT(maxLean, 10.0f) << "the body did lean";
  // The finger has not moved for a whole sample period: the next sample asks for no lean.
  EXPECT_FLOAT_EQ(w.runner->yRot, 0.0f);
}

struct StepCounter : engine::Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST(RunnerMovement, ApproachFlagAndFreeRunAdvanceTwoStepsPerStep) {
  RunnerWorld w;
  auto* counter = w.world->Create("Steps")->AddComponent<StepCounter>();
  w.StartScreen();
  w.FirstTouch();
  struct Case {
    bool justMove, isLocked;
    float stepsPerStep;
  };
  for (const Case c : {Case{false, false, 1}, Case{true, true, 1}, Case{true, false, 2}, Case{false, true, 0}}) {
    w.runner->justMove = c.justMove;
    w.runner->isLocked = c.isLocked;
    const float before = w.runner->distanceOnPathTravelled;
    counter->steps = 0;
    w.Seconds(1.0);
    const auto steps = static_cast<float>(counter->steps);
    EXPECT_NEAR(w.runner->distanceOnPathTravelled - before, c.stepsPerStep * steps * 9.0f * 0.02f, 1e-3f)
        << "justMove " << c.justMove << " isLocked " << c.isLocked;
  }
}

TEST(RunnerSteering, DividerFollowsTheScreenWidth) {
  struct Case {
    int width;
    float factor, expected;
  };
  for (const Case c : {Case{1080, 50, 37.5f}, Case{1440, 50, 50.0f}, Case{720, 80, 40.0f}}) {
    RunnerWorld w;
    engine::Screen::Set(c.width, 1920);
    KiteSDK::DataModel::InputDividerFactor().SetValue(c.factor);
    w.runner->SetInputSpeedDivider();
    EXPECT_FLOAT_EQ(w.runner->inputSpeedDivider, c.expected) << c.width << " px, factor " << c.factor;
  }
  engine::Screen::Set(1080, 1920);
}

TEST(RunnerStart, StartUpSetsTheDividerFromTheDefaultFactor) {
  RunnerWorld w;  // its first frame ran the game manager's start-up on a 1080-pixel screen
  EXPECT_FLOAT_EQ(w.runner->inputSpeedDivider, 37.5f);
}

}  // namespace

namespace {

// The root moves in the fixed step: it is drawn blended between its last two steps, never as a
// glide across a level reset.
TEST(RunnerMovement, TheRootIsDrawnBetweenItsStepsAndJumpsAtAReset) {
  RunnerWorld w;
  w.StartScreen();
  w.FirstTouch();
  w.Seconds(1.0);
  engine::Transform& root = w.runnerRoot->transform();
  ASSERT_TRUE(root.interpolate());
  const float now = root.position().z;
  const float half = root.RenderMatrix(0.5f).MultiplyPoint3x4(engine::Vector3::zero()).z;
  const float step = 9.0f * engine::Time::fixedDeltaTime();
  EXPECT_NEAR(half, now - step * 0.5f, 1e-3f) << "half way between the last two steps";
  EXPECT_NEAR(root.RenderMatrix(1.0f).MultiplyPoint3x4(engine::Vector3::zero()).z, now, 1e-4f);

  w.runner->OnLevelRefresh();
  w.StartScreen();
  EXPECT_FLOAT_EQ(root.position().z, 0.0f);
  EXPECT_NEAR(root.RenderMatrix(0.0f).MultiplyPoint3x4(engine::Vector3::zero()).z, 0.0f, 1e-4f)
      << "no glide from where the last level ended";
  EXPECT_FALSE(w.runner->charTransform->interpolate()) << "the offset moves in the frame until the end game";
}

}  // namespace
