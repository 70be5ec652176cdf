// The frame pacer alone, on a simulated real clock: each frame works for a while, then waits
// as long as the pacer says, and the test looks at when frames start.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/FramePacer.h"

using engine::FramePacer;

namespace {

struct PacedRun {
  std::vector<double> starts;  // real seconds at which each frame started
  std::vector<double> waits;   // what the pacer asked for after each frame
};

// Frames that work `work[i]` seconds each, paced to `fps`, the waits slept exactly.
PacedRun Simulate(const std::vector<double>& work, int fps) {
  FramePacer pacer;
  PacedRun run;
  double now = 10.0;  // real time need not start at 0
  for (double w : work) {
    run.starts.push_back(now);
    now += w;
    const double wait = pacer.AfterFrame(now, fps);
    run.waits.push_back(wait);
    now += wait;
  }
  return run;
}

std::vector<double> Repeat(std::vector<double> pattern, int times) {
  std::vector<double> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), pattern.begin(), pattern.end());
  return out;
}

struct PaceCase {
  const char* name;
  friend void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }
  std::vector<double> work;  // seconds each frame works
  int fps;
  double meanPeriod;  // seconds from the second frame's start to the last one's, per frame
  bool anyWait;       // whether the pacer ever asks to wait
};

class FramePacerCases : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerCases, HoldsTheRateAndNeverSlowsASlowFrame) {
  const PaceCase& c = GetParam();
  const PacedRun run = Simulate(c.work, c.fps);
  const double span = run.starts.back() - run.starts[1];
  EXPECT_NEAR(span / static_cast<double>(run.starts.size() - 2), c.meanPeriod, 1e-9);
  EXPECT_EQ(std::any_of(run.waits.begin(), run.waits.end(), [](double w) { return w > 0.0; }), c.anyWait);
  for (double w : run.waits) EXPECT_GE(w, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Pacer, FramePacerCases,
                         ::testing::Values(
                             // Quick frames are held to the target.
                             PaceCase{"QuickFramesWaitForTheTarget", Repeat({0.005}, 60), 60, 1.0 / 60.0, true},
                             // Frames slower than the period run back to back: a wait after each would add a whole
                             // period to every one of them (25 ms frames shown every 41.7 ms).
                             PaceCase{"SlowFramesNeverWait", Repeat({0.025}, 60), 60, 0.025, false},
                             PaceCase{"FramesJustOverThePeriodNeverWait", Repeat({0.018}, 60), 60, 0.018, false},
                             // Uneven frames that average under the period: a late one is made up by the next.
                             PaceCase{"AnOverrunIsMadeUpByTheNextFrame", Repeat({0.010, 0.020}, 30), 60, 1.0 / 60.0,
                                      true},
                             PaceCase{"NoTargetNoWait", Repeat({0.005}, 20), 0, 0.005, false},
                             PaceCase{"ANegativeTargetIsNoTarget", Repeat({0.005}, 20), -1, 0.005, false}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

TEST(FramePacerTest, AStallIsNotFollowedByABurstOfFrames) {
  std::vector<double> work = Repeat({0.005}, 10);
  work.push_back(0.5);
  const std::vector<double> after = Repeat({0.005}, 10);
  work.insert(work.end(), after.begin(), after.end());
  const PacedRun run = Simulate(work, 60);
  // Every frame after the stalled one starts a whole period after the one before it.
  for (std::size_t i = 12; i < run.starts.size(); ++i)
    EXPECT_NEAR(run.starts[i] - run.starts[i - 1], 1.0 / 60.0, 1e-9) << "frame " << i;
}

TEST(FramePacerTest, ResetAndABadClockStartANewGrid) {
  FramePacer pacer;
  EXPECT_EQ(pacer.AfterFrame(1.0, 60), 0.0);  // no grid yet: the next frame is due now
  EXPECT_NEAR(pacer.AfterFrame(1.005, 60), 1.0 / 60.0 - 0.005, 1e-9);
  pacer.Reset();
  EXPECT_EQ(pacer.AfterFrame(5.0, 60), 0.0);
  EXPECT_EQ(pacer.AfterFrame(std::numeric_limits<double>::quiet_NaN(), 60), 0.0);
  // The NaN dropped the grid as well.
  EXPECT_EQ(pacer.AfterFrame(6.0, 60), 0.0);
  EXPECT_NEAR(pacer.AfterFrame(6.004, 60), 1.0 / 60.0 - 0.004, 1e-9);
}

}  // namespace
