// The fixed-step clock alone: real frame times in, steps, scaled time and blend factor out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/FixedStepClock.h"

using engine::FixedStepClock;

namespace {

struct ClockCase {
  const char* name;
  friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
  std::vector<double> frames;  // real seconds of each frame
  double scale;
  double step;
  std::vector<int> steps;  // fixed steps each frame owes
  double lastScaled;       // scaled seconds of the last frame
  float lastBlend;         // blend factor after the last frame
};

class FixedStepClockCases : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FixedStepClockCases, PaysTheStepsTheFramesOwe) {
  const ClockCase& c = GetParam();
  FixedStepClock clock;
  std::vector<int> steps;
  double scaled = 0.0;
  for (double real : c.frames) {
    scaled = clock.BeginFrame(real, 1.0 / 3.0, c.scale);
    int n = 0;
    while (clock.TakeStep(c.step)) ++n;
    EXPECT_EQ(n, clock.stepsThisFrame());
    steps.push_back(n);
  }
  EXPECT_EQ(steps, c.steps);
  EXPECT_NEAR(scaled, c.lastScaled, 1e-9);
  EXPECT_NEAR(clock.BlendFactor(c.step), c.lastBlend, 1e-4f);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Clock, FixedStepClockCases,
    ::testing::Values(
        ClockCase{"SixtyHertzFramesOnAFiftyHertzStep",
                  {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0},
                  1.0,
                  0.02,
                  {0, 1, 1, 1, 1, 1},
                  1 / 60.0,
                  0.0f},
        ClockCase{"LeftoverIsTheBlendFactor", {0.03}, 1.0, 0.02, {1}, 0.03, 0.5f},
        ClockCase{
            "FloatStepsStillPayWholeOnes", {0.02, 0.02, 0.02}, 1.0, static_cast<double>(0.02f), {1, 1, 1}, 0.02, 0.0f},
        ClockCase{"HalfSpeedOwesHalfTheSteps", {0.04, 0.04}, 0.5, 0.02, {1, 1}, 0.02, 0.0f},
        ClockCase{"PausedOwesNothing", {0.5, 0.5}, 0.0, 0.02, {0, 0}, 0.0, 0.0f},
        // A stall is capped at 1/3 s of real time before the scale: at double speed that is 2/3 s.
        ClockCase{"AStallIsCappedBeforeTheScale", {5.0}, 2.0, 0.02, {33}, 2.0 / 3.0, 1.0f / 3.0f},
        // 1/3 s on a 1 ms step owes 333 steps: 64 run, the rest of the debt is dropped.
        ClockCase{"AFrameRunsAtMostSixtyFourSteps", {1.0 / 3.0, 0.0}, 1.0, 0.001, {64, 0}, 0.0, 0.0f},
        ClockCase{"NegativeAndNaNFramesCountAsNothing", {-1.0, kNaN, 0.02}, 1.0, 0.02, {0, 0, 1}, 0.02, 0.0f}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(FixedStepClockTest, AStepChangedBetweenStepsAppliesToTheNextOne) {
  FixedStepClock clock;
  clock.BeginFrame(0.04, 1.0 / 3.0, 1.0);
  ASSERT_TRUE(clock.TakeStep(0.02));
  // The step just run set a 0.01 s step: the remaining 0.02 s pays two of them.
  EXPECT_TRUE(clock.TakeStep(0.01));
  EXPECT_TRUE(clock.TakeStep(0.01));
  EXPECT_FALSE(clock.TakeStep(0.01));
  EXPECT_EQ(clock.stepsThisFrame(), 3);
  EXPECT_NEAR(clock.owed(), 0.0, 1e-9);
}

}  // namespace
