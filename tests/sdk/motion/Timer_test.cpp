/*
 * Runs Timer's coroutine-based TimeSteps and its RunAfter / KiteCoroutine delays frame by frame in
 * a PlayWorld, and checks when and how often their callbacks run. A test starts a wait, advances
 * the world by a number of frames and then compares the counters, flags or clock readings its
 * callbacks captured. TimeSteps is started through w.host and follows game time, so the time
 * scale, the owner's active state and StopCoroutine affect it. RunAfter follows the real clock and
 * is cancelled with Stop or Timer::Destroy. Callbacks capture locals by reference, so those locals
 * must outlive the frames being run.
 */
#include "sdk/motion/Timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/sdk/motion/PlayWorld.h"

using KiteSDK::KiteCoroutine;
using KiteSDK::Timer;
using motiontest::PlayWorld;

namespace {

// A wait is only seen to be over at a frame boundary, so a measured time may be a whole frame off;
// the 1e-6 absorbs rounding in the summed clock.
constexpr double kOneFrame = PlayWorld::kFrame + 1e-6;

struct SteppingCase {
  const char* name;
  float totalTime;
  float stepTime;
  // Left empty for the zero step, whose unending zeros are checked by count instead.
  std::vector<float> updates;  // values reported, in order
  double completeAfter;        // game seconds from the start; < 0: never
  friend void PrintTo(const SteppingCase& c, std::ostream* os) { *os << c.name; }
};

class SteppingTimeSteps : public testing::TestWithParam<SteppingCase> {};

TEST_P(SteppingTimeSteps, ReportsTheStepSequenceAndCompletesOneStepAfterTheLastUpdate) {
  const SteppingCase& c = GetParam();
  PlayWorld w;
  // The coroutine starts a few frames into play, so every time below is taken relative to begin.
  w.Frames(3);
  int starts = 0;
  std::vector<float> updates;
  std::vector<double> updateTimes;
  double completedAt = -1.0;
  const double begin = PlayWorld::Game();
  const engine::Coroutine handle = w.host->StartCoroutine(Timer::TimeSteps(
      c.totalTime, c.stepTime, [&] { ++starts; },
      [&](float v) {
        updates.push_back(v);
        updateTimes.push_back(PlayWorld::Game() - begin);
      },
      [&] { completedAt = PlayWorld::Game() - begin; }));
  // onStart and the first update, already advanced by one step, come in the starting frame.
  EXPECT_EQ(starts, 1);
  ASSERT_FALSE(updates.empty());
  EXPECT_FLOAT_EQ(updates.front(), c.stepTime);
  EXPECT_DOUBLE_EQ(updateTimes.front(), 0.0);

  // 240 frames are four seconds at 60 a second, far beyond the longest expected completion of 1.25
  // s.
  w.Frames(240);
  EXPECT_EQ(starts, 1);
  if (c.completeAfter < 0) {
    EXPECT_LT(completedAt, 0.0) << "a zero step must never complete";
    // One update comes from the starting frame and 240 from the frames run since.
    EXPECT_EQ(updates.size(), 241u) << "one update per frame";
    for (float v : updates) EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(w.world.IsRoutineRunning(handle)) << "it runs until its owner stops it";
    w.host->StopCoroutine(handle);
    w.Frames(2);
    EXPECT_EQ(updates.size(), 241u);
    return;
  }
  // Must hold before the loop, which indexes both lists with the same i.
  ASSERT_EQ(updates.size(), c.updates.size());
  for (std::size_t i = 0; i < updates.size(); ++i) {
    EXPECT_FLOAT_EQ(updates[i], c.updates[i]) << "update " << i;
    // The value runs one step ahead of the clock: with a step of 0.25, update 4 reports 1.25 at
    // 1.0 s, and completion follows at 1.25 s.
    EXPECT_NEAR(updateTimes[i], c.stepTime * static_cast<double>(i), kOneFrame) << "update " << i;
  }
  EXPECT_NEAR(completedAt, c.completeAfter, kOneFrame);
}

// The total is inclusive: at 1.0 of 1.0 one more step to 1.25 is reported, and a total of 0 still
// gives one update.
INSTANTIATE_TEST_SUITE_P(
    Timer, SteppingTimeSteps,
    testing::Values(SteppingCase{"QuarterSteps", 1.0f, 0.25f, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f}, 1.25},
                    SteppingCase{"ZeroTotal", 0.0f, 0.25f, {0.25f}, 0.25},
                    SteppingCase{"ZeroStep", 1.0f, 0.0f, {}, -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Ordered comparisons with NaN are false, so no step counts as due. Completion arrives inside
// StartCoroutine, before any frame is run, and the null start callback is accepted.
TEST(TimerSteps, NaNTotalCompletesAtOnceInsteadOfStepping) {
  PlayWorld w;
  int updates = 0;
  bool done = false;
  w.host->StartCoroutine(Timer::TimeSteps(
      std::nanf(""), 0.25f, nullptr, [&](float) { ++updates; }, [&] { done = true; }));
  EXPECT_TRUE(done);
  EXPECT_EQ(updates, 0);
}

// A game-time wait stretches with the time scale; the wall-clock delay does not.
struct ScaleCase {
  float timeScale;
  // Expected real length of a 1 s game-time wait, 1 / timeScale: 2.0 at scale 0.5.
  double timeStepsRealSeconds;
  double kiteRealSeconds;
  friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "scale " << c.timeScale; }
};

class TimeScaleAgainstDelays : public testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScaleAgainstDelays, OnlyTheGameTimeWaitStretches) {
  const ScaleCase& c = GetParam();
  PlayWorld w;
  engine::Time::SetTimeScale(c.timeScale);
  const double start = PlayWorld::Real();
  // -1 means "not yet run"; the loop condition below relies on real results being zero or more.
  double stepsDoneAt = -1, kiteDoneAt = -1;
  w.host->StartCoroutine(Timer::TimeSteps(1.0f, [&] { stepsDoneAt = PlayWorld::Real() - start; }));
  auto kite = Timer::RunAfter(1.0f, [&] { kiteDoneAt = PlayWorld::Real() - start; });
  ASSERT_NE(kite, nullptr);
  // Ends as soon as both have run. The cap of 600 frames, ten real seconds, makes a callback that
  // never comes fail on its -1 instead of hanging the test.
  w.FramesUntil([&] { return stepsDoneAt >= 0 && kiteDoneAt >= 0; }, 600);
  EXPECT_NEAR(stepsDoneAt, c.timeStepsRealSeconds, kOneFrame);
  EXPECT_NEAR(kiteDoneAt, c.kiteRealSeconds, kOneFrame);
}

INSTANTIATE_TEST_SUITE_P(Timer, TimeScaleAgainstDelays,
                         testing::Values(ScaleCase{1.0f, 1.0, 1.0}, ScaleCase{0.5f, 2.0, 1.0}),
                         [](const auto& info) { return info.param.timeScale == 1.0f ? "Scale1" : "ScaleHalf"; });

TEST(TimerSteps, ValueFormsPassTheirData) {
  PlayWorld w;
  int gotInt = 0;
  std::string gotText;
  w.host->StartCoroutine(Timer::TimeSteps(
      0.1f, [&](int v) { gotInt = v; }, 7));
  // The type is spelled out because a string literal would not be deduced as std::string.
  w.host->StartCoroutine(Timer::TimeSteps<std::string>(
      0.1f, [&](std::string v) { gotText = v; }, "seven"));
  // Three frames are 0.05 s, half of the 0.1 s wait; the ten after them carry it well past the
  // end.
  w.Frames(3);
  EXPECT_EQ(gotInt, 0) << "not before the wait";
  w.Frames(10);
  EXPECT_EQ(gotInt, 7);
  EXPECT_EQ(gotText, "seven");
}

TEST(TimerSteps, DeactivatedOwnerNeverCompletes) {
  PlayWorld w;
  bool done = false;
  w.host->StartCoroutine(Timer::TimeSteps(0.5f, [&] { done = true; }));
  w.Frames(10);
  w.object->SetActive(false);
  w.Frames(60);
  // About 0.33 s of the wait was left at deactivation. Had it only been paused, the 60 frames
  // after this would finish it, so done staying false shows that the coroutine was ended.
  w.object->SetActive(true);
  w.Frames(60);
  EXPECT_FALSE(done);
}

TEST(TimerSteps, StoppedByHandleNeverCompletes) {
  PlayWorld w;
  bool done = false;
  engine::Coroutine h = w.host->StartCoroutine(Timer::TimeSteps(0.5f, [&] { done = true; }));
  w.Frames(10);
  w.host->StopCoroutine(h);
  w.Frames(60);
  EXPECT_FALSE(done);
}

TEST(KiteCoroutine, StoppedBeforeItsDelayNeverRuns) {
  PlayWorld w;
  int runs = 0;
  auto k = Timer::RunAfter(0.5f, [&] { ++runs; });
  w.Frames(15);
  // 15 frames are 0.25 s, so the stop lands halfway through the delay.
  Timer::Destroy(k);
  w.Frames(60);
  EXPECT_EQ(runs, 0);
}

TEST(KiteCoroutine, StopAfterTheActionRanChangesNothing) {
  PlayWorld w;
  int runs = 0;
  auto k = Timer::RunAfter(0.1f, [&] { ++runs; });
  w.Frames(30);
  ASSERT_EQ(runs, 1);
  k->Stop();
  w.Frames(30);
  EXPECT_EQ(runs, 1);
}

// Stop is final for the object: it drops both pending runs, 0.05 s into their 0.2 s, and a Run
// made afterwards is ignored as well.
TEST(KiteCoroutine, OneStopAbandonsEveryRunAndLaterRunsDoNothing) {
  PlayWorld w;
  int a = 0, b = 0;
  KiteCoroutine k(0.2f);
  k.Run([&] { ++a; });
  k.Run<int>([&](int v) { b += v; }, 5);
  w.Frames(3);
  k.Stop();
  k.Run([&] { ++a; });
  w.Frames(60);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

// Runs on one object wait independently; with equal delays their actions come in the order they
// were started.
TEST(KiteCoroutine, RunsEachRunOnceWithItsValue) {
  PlayWorld w;
  std::vector<int> seen;
  KiteCoroutine k(0.2f);
  k.Run<int>([&](int v) { seen.push_back(v); }, 1);
  k.Run<int>([&](int v) { seen.push_back(v); }, 2);
  w.Frames(60);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(KiteCoroutine, WaitsWholeMillisecondsOnTheRealClock) {
  PlayWorld w;
  // 0.0339 s truncates to 33 ms: due in the second frame (33.3 ms); 33.9 ms would wait a third.
  double ranAt = -1;
  auto k = Timer::RunAfter(0.0339f, [&] { ranAt = PlayWorld::Real(); });
  w.Frames(1);
  EXPECT_LT(ranAt, 0);
  w.Frames(1);
  // ranAt has no start time subtracted, so this relies on the real clock reading zero in a new
  // PlayWorld.
  EXPECT_NEAR(ranAt, 2 * PlayWorld::kFrame, 1e-9) << "33 ms has passed at 33.3 ms";
}

// Unlike a start outside play, a negative delay still yields an object; only the action never
// comes.
TEST(KiteCoroutine, NegativeDelayNeverRuns) {
  PlayWorld w;
  bool ran = false;
  auto k = Timer::RunAfter(-1.0f, [&] { ran = true; });
  ASSERT_NE(k, nullptr);
  w.Frames(120);
  EXPECT_FALSE(ran);
}

// RunAfter gives null outside play, while a KiteCoroutine can still be constructed directly and
// its Run does nothing.
TEST(KiteCoroutine, OutsidePlayNothingIsCreatedOrRun) {
  PlayWorld w(false);
  bool ran = false;
  EXPECT_EQ(Timer::RunAfter(0.0f, [&] { ran = true; }), nullptr);
  EXPECT_EQ(Timer::RunAfter<int>(
                0.0f, [&](int) { ran = true; }, 1),
            nullptr);
  KiteCoroutine k(0.0f);
  k.Run([&] { ran = true; });
  w.Frames(10);
  EXPECT_FALSE(ran);
}

TEST(KiteCoroutine, PlayEndingDuringTheWaitSkipsTheAction) {
  PlayWorld w;
  bool ran = false;
  auto k = Timer::RunAfter(0.1f, [&] { ran = true; });
  w.Frames(2);
  // Play ends about 0.033 s into the 0.1 s delay, so being in play at the start is not enough for
  // the action to run.
  engine::Application::SetPlaying(false);
  w.Frames(30);
  EXPECT_FALSE(ran);
}

// RunAfter returns null outside play, so its result needs a null check before it is passed to
// Destroy.
TEST(KiteCoroutine, DestroyOfAnEmptyOneIsAClearError) { EXPECT_THROW(Timer::Destroy(nullptr), std::invalid_argument); }

TEST(KiteCoroutine, AnErrorInTheActionIsReportedAndTheFrameGoesOn) {
  PlayWorld w;
  engine::LogCapture log;
  bool later = false;
  auto k = Timer::RunAfter(0.0f, [] { throw std::runtime_error("boom"); });
  // Due at the same time as the throwing action and started after it, so it shows that one failure
  // does not cost the others their turn.
  auto k2 = Timer::RunAfter(0.0f, [&] { later = true; });
  EXPECT_NO_THROW(w.Frames(2));
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_TRUE(later);
}

TEST(KiteCoroutine, RunsOnTheMainThreadBetweenFramesNotInsideRun) {
  PlayWorld w;
  bool ran = false;
  auto k = Timer::RunAfter(0.0f, [&] { ran = true; });
  EXPECT_FALSE(ran) << "a zero delay still waits for the next frame";
  w.Frames(1);
  EXPECT_TRUE(ran);
}

}  // namespace
