// The bot learns how the runner answers the finger by watching it. These cases run the runner's
// steering rule (head for a point that moves with the finger, a share of the way each frame) with
// tunings the bot is not told, and check that it learns to put the runner where it wants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene/autoplay/SteeringFeel.h"

namespace {

struct Runner {
  float pixelsPerUnit, bias, rate, lane = 4.85f;
  float x = 0.0f, x0 = 0.0f, finger0 = 0.0f;
  void Touch(float finger) {
    x0 = x;
    finger0 = finger;
  }
  void Frame(float finger, float dt) {
    const float aim = std::clamp(x0 + (finger - finger0) / pixelsPerUnit - bias, -lane, lane);
    x += std::clamp(rate * dt, 0.0f, 1.0f) * (aim - x);
  }
};

struct FeelCase {
  const char* name;
  float screenWidth, pixelsPerUnit, bias, rate, dt;
  friend void PrintTo(const FeelCase& c, std::ostream* os) { *os << c.name; }
};

class Feel : public ::testing::TestWithParam<FeelCase> {};

TEST_P(Feel, LearnsToAimTheRunner) {
  const FeelCase& c = GetParam();
  Runner runner{c.pixelsPerUnit, c.bias, c.rate};
  SteeringFeel feel(c.screenWidth);
  const float start = c.screenWidth * 0.5f;
  runner.Touch(start);
  feel.BeginTouch(start, runner.x);
  // A few seconds of steering to targets across the road, watched frame by frame.
  const float targets[] = {-2.0f, 1.5f, 3.0f, -0.5f, 2.5f, -3.0f};
  for (float target : targets) {
    for (int i = 0; i < 40; ++i) {
      const float finger = feel.FingerFor(target);
      const float before = runner.x;
      runner.Frame(finger, c.dt);
      feel.Observe(finger, before, runner.x, c.dt);
    }
  }
  ASSERT_TRUE(feel.fitted());
  EXPECT_NEAR(feel.pixelsPerUnit(), c.pixelsPerUnit, c.pixelsPerUnit * 1e-3f);
  EXPECT_NEAR(feel.bias(), c.bias, 1e-3f);
  EXPECT_NEAR(feel.rate(), c.rate, c.rate * 1e-3f);
  // And from then on the runner goes where it is aimed (within a second of game time).
  const int second = static_cast<int>(1.0f / c.dt);
  for (float target : {1.0f, -2.5f}) {
    for (int i = 0; i < second; ++i) runner.Frame(feel.FingerFor(target), c.dt);
    EXPECT_NEAR(runner.x, target, 0.01f) << "aimed at " << target;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steering, Feel,
    ::testing::Values(FeelCase{"PhoneScreen", 1080.0f, 37.5f, 0.2587f, 10.0f, 1.0f / 60.0f},
                      FeelCase{"WideScreenTunedDifferently", 1440.0f, 80.0f, 0.1f, 6.0f, 1.0f / 60.0f},
                      FeelCase{"SmallWindowFastFrames", 540.0f, 18.75f, 0.5173f, 10.0f, 1.0f / 144.0f},
                      // Slow motion: a quarter of the game time per frame.
                      FeelCase{"SlowMotion", 1080.0f, 37.5f, 0.2587f, 10.0f, 0.25f / 60.0f}),
    [](const ::testing::TestParamInfo<FeelCase>& i) { return std::string(i.param.name); });

TEST(Feel, GuessesFromTheScreenUntilItHasWatchedEnough) {
  SteeringFeel feel(1080.0f);
  feel.BeginTouch(540.0f, 0.0f);
  EXPECT_FALSE(feel.fitted());
  EXPECT_FLOAT_EQ(feel.FingerFor(1.0f), 540.0f + feel.pixelsPerUnit());
  // Frames in which neither the finger nor the runner moved teach nothing.
  for (int i = 0; i < 100; ++i) feel.Observe(540.0f, 0.0f, 0.0f, 1.0f / 60.0f);
  EXPECT_FALSE(feel.fitted());
  EXPECT_FLOAT_EQ(feel.AimOf(feel.FingerFor(-2.0f)), -2.0f);
}

TEST(Feel, OneHeldFingerIsNotEnoughToLearnFrom) {
  // The runner settles toward one aim: how far the finger is from the aim's start could be any
  // mix of feel and bias, so nothing is learnt (a fit from this once sent the runner off the road).
  Runner runner{37.5f, 0.2587f, 10.0f};
  SteeringFeel feel(1080.0f);
  runner.Touch(540.0f);
  feel.BeginTouch(540.0f, 0.0f);
  for (int i = 0; i < 200; ++i) {
    const float before = runner.x;
    runner.Frame(600.0f, 1.0f / 60.0f);
    feel.Observe(600.0f, before, runner.x, 1.0f / 60.0f);
  }
  EXPECT_FALSE(feel.fitted());
}

TEST(Feel, FramesAtTheRoadsEdgeAreNotLearntFrom) {
  // Aimed past the edge, the runner stops there whatever the finger does; what follows is learnt.
  Runner runner{37.5f, 0.2587f, 10.0f};
  SteeringFeel feel(1080.0f);
  runner.Touch(540.0f);
  feel.BeginTouch(540.0f, 0.0f);
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 60; ++i) {
    const float finger = 540.0f + 400.0f + static_cast<float>(i);  // past the right edge, still moving
    const float before = runner.x;
    runner.Frame(finger, dt);
    feel.Observe(finger, before, runner.x, dt);
  }
  for (float target : {2.0f, -1.0f, 3.0f, -3.5f, 0.5f}) {
    for (int i = 0; i < 40; ++i) {
      const float finger = feel.FingerFor(target);
      const float before = runner.x;
      runner.Frame(finger, dt);
      feel.Observe(finger, before, runner.x, dt);
    }
  }
  ASSERT_TRUE(feel.fitted());
  EXPECT_NEAR(feel.pixelsPerUnit(), 37.5f, 0.05f);
}

}  // namespace
