/*
 * Runs the routines and helpers of Utils in a small simulated world and checks their timing,
 * callbacks and results. A routine test builds its own PlayWorld, starts the routine on the host
 * component and steps frames by hand, so that elapsed time can be compared with the frame length.
 * The interpolating routines share one table: an entry prepares the object, makes the routine and
 * reads the value back as plain floats, and two parameterized tests go through the table. The
 * remaining tests cover delays, run times, stopping, and the helpers that work without frames.
 */
#include "game/utils/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/sdk/motion/PlayWorld.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using motiontest::PlayWorld;

namespace {

// Tolerance for computed values such as the start of a step; the final target is compared exactly
// instead.
constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// One interpolating routine under the shared step rule: what it changes and how to read it.
struct StepCase {
  const char* name;
  // Runs before make, because it puts the object at the start value and may add the parent or
  // component that the routine and read need.
  std::function<void(engine::Transform&)> prepare;
  // Both callbacks have the same type, so swapping onComplete and onUpdate would still compile;
  // keep this order in the table.
  std::function<engine::Routine(engine::GameObject&, float duration, Utils::Callback onComplete,
                                Utils::Callback onUpdate)>
      make;
  std::function<std::vector<float>(engine::Transform&)> read;  // the value, flattened
  // Both lists must have the order and length that read returns, since the tests index its result
  // by their sizes.
  std::vector<float> start;
  std::vector<float> target;
  // GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
  // struct.
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<float> Flat(Vector3 v) { return {v.x, v.y, v.z}; }
// A quaternion and its negation describe the same rotation, so the sign is chosen to make w
// non-negative. Without this, two equal rotations could differ in all four numbers.
std::vector<float> Flat(Quaternion q) {
  if (q.w < 0) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
  return {q.x, q.y, q.z, q.w};
}

// Puts t under a new parent, so that local and world values differ. Passing false keeps the local
// values as they are rather than the world pose; the callers set the start value afterwards,
// through the returned t.
engine::Transform& ParentedUnder(engine::Transform& t, Vector3 parentPos) {
  engine::GameObject* parent = t.world().Create("Parent");
  parent->transform().SetPosition(parentPos);
  t.SetParent(&parent->transform(), false);
  return t;
}

const Quaternion kStartRot = Quaternion::Euler(0, 30, 0);
// The target is 90 degrees from the start about the same axis, so the shorter way round is
// unambiguous.
const Quaternion kTargetRot = Quaternion::Euler(0, 120, 0);

std::vector<StepCase> StepCases() {
  return {
      {"MoveToWorld",
       [](engine::Transform& t) {
         // With the parent at x = 10, world x = 1 is local x = -9. A routine that wrote the target
         // as a local position would end at world x = 14 instead of 4.
         ParentedUnder(t, {10, 0, 0}).SetPosition({1, 2, 3});
       },
       [](engine::GameObject& g, float d, Utils::Callback c, Utils::Callback u) {
         return Utils::MoveTo(g, {4, -2, 9}, d, 0.0f, nullptr, c, u, false);
       },
       [](engine::Transform& t) { return Flat(t.position()); },
       {1, 2, 3},
       {4, -2, 9}},
      {"MoveToLocal",
       [](engine::Transform& t) {
         // The reverse check: the start is local x = 1, world x = 11. A routine that wrote the
         // target as a world position would leave local x at -6.
         ParentedUnder(t, {10, 0, 0}).SetLocalPosition({1, 2, 3});
       },
       [](engine::GameObject& g, float d, Utils::Callback c, Utils::Callback u) {
         return Utils::MoveTo(g, {4, -2, 9}, d, 0.0f, nullptr, c, u, true);
       },
       [](engine::Transform& t) { return Flat(t.localPosition()); },
       {1, 2, 3},
       {4, -2, 9}},
      {"ScaleTo",
       [](engine::Transform& t) {
         t.SetLocalScale({1, 1, 1});
       },
       [](engine::GameObject& g, float d, Utils::Callback c, Utils::Callback u) {
         return Utils::ScaleTo(g, {1.2f, 0.5f, 3}, d, 0.0f, nullptr, c, u);
       },
       [](engine::Transform& t) { return Flat(t.localScale()); },
       {1, 1, 1},
       {1.2f, 0.5f, 3}},
      {"MoveToRectTranform",
       [](engine::Transform& t) {
         t.gameObject().AddComponent<engine::RectTransform>()->SetAnchoredPosition({-40, 300});
       },
       [](engine::GameObject& g, float d, Utils::Callback c, Utils::Callback u) {
         // The target is a Vector3, but an anchored position has two axes. The z of 55 therefore
         // has no entry in the expected values.
         return Utils::MoveToRectTranform(*g.GetComponent<engine::RectTransform>(), {120, 80, 55}, d, 0.0f, nullptr, c,
                                          u);
       },
       [](engine::Transform& t) {
         const Vector2 a = t.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
         return std::vector<float>{a.x, a.y};
       },
       {-40, 300},
       {120, 80}},
      {"RotateToWorld", [](engine::Transform& t) { t.SetRotation(kStartRot); },
       [](engine::GameObject& g, float d, Utils::Callback c, Utils::Callback u) {
         return Utils::RotateTo(g, {0, 120, 0}, d, c, u, false);
       },
       [](engine::Transform& t) { return Flat(t.rotation()); }, Flat(kStartRot), Flat(kTargetRot)},
      {"RotateToLocal",
       [](engine::Transform& t) {
         // Turning the parent 45 degrees about z makes local and world rotation differ, so only a
         // routine that works on the local rotation reaches the target.
         ParentedUnder(t, {0, 0, 0}).parent()->SetRotation(Quaternion::Euler(0, 0, 45));
         t.SetLocalRotation(kStartRot);
       },
       [](engine::GameObject& g, float d, Utils::Callback c, Utils::Callback u) {
         return Utils::RotateTo(g, {0, 120, 0}, d, c, u, true);
       },
       [](engine::Transform& t) { return Flat(t.localRotation()); }, Flat(kStartRot), Flat(kTargetRot)},
      {"RotateToWithQuaternion", [](engine::Transform& t) { t.SetRotation(kStartRot); },
       [](engine::GameObject& g, float d, Utils::Callback c, Utils::Callback u) {
         return Utils::RotateToWithQuaternion(g, kTargetRot, d, c, u);
       },
       [](engine::Transform& t) { return Flat(t.rotation()); }, Flat(kStartRot), Flat(kTargetRot)},
  };
}

class UtilsStepRule : public testing::TestWithParam<StepCase> {};

// Logs the value and time at each update callback, then checks the log against the one-second
// duration: first value, number of steps, no early arrival, and the moment of completion.
TEST_P(UtilsStepRule, StartValueFirstExactTargetLastCompletionOnTheFrameAfterTheDuration) {
  const StepCase& c = GetParam();
  PlayWorld w;
  w.Frames(2);  // so the starting frame has a real frame time
  engine::GameObject* moved = w.world.Create("Moved");
  c.prepare(moved->transform());
  std::vector<std::vector<float>> steps;
  std::vector<double> stepTimes;
  int completions = 0;
  double completedAfter = -1;
  std::vector<float> valueAtCompletion;
  // Taken in the same frame as StartCoroutine, so the first step has time 0 and the later times
  // count from the start.
  const double begin = PlayWorld::Game();
  w.host->StartCoroutine(c.make(
      *moved, 1.0f,
      [&] {
        ++completions;
        completedAfter = PlayWorld::Game() - begin;
        valueAtCompletion = c.read(moved->transform());
      },
      [&] {
        steps.push_back(c.read(moved->transform()));
        stepTimes.push_back(PlayWorld::Game() - begin);
      }));
  // Has to be an ASSERT, because steps[0] is read next.
  ASSERT_EQ(steps.size(), 1u) << "the first step runs in the starting frame";
  for (std::size_t i = 0; i < c.start.size(); ++i) EXPECT_NEAR(steps[0][i], c.start[i], kEps) << "start, axis " << i;

  // Two seconds of frames, twice the duration, so a second completion or updates after the end
  // would be noticed.
  w.Frames(120);
  EXPECT_EQ(completions, 1);
  // Steps at 0/60 to 59/60 make 60. Whether one at 60/60 follows depends on rounding in the summed
  // frame times, hence the range.
  EXPECT_GE(steps.size(), 60u);
  EXPECT_LE(steps.size(), 61u);
  // Every step taken before the duration has passed stays short of the target; only a step at
  // t == duration (the 61st, when the frame times add up to exactly one second) may show it.
  for (std::size_t s = 0; s < steps.size(); ++s) {
    // Skips a step that falls on the duration itself, give or take rounding, since that one may
    // show the target.
    if (stepTimes[s] > 1.0 - 1e-6) continue;
    float off = 0.0f;
    // Takes the largest difference over the axes, because some do not change at all: x and z of
    // the world rotation are 0 from start to target.
    for (std::size_t i = 0; i < c.target.size(); ++i) off = std::max(off, std::fabs(steps[s][i] - c.target[i]));
    EXPECT_GT(off, 1e-4f) << "step " << s << " at t = " << stepTimes[s] << " already shows the target";
  }
  for (std::size_t i = 0; i < c.target.size(); ++i)
    EXPECT_EQ(valueAtCompletion[i], c.target[i]) << "the final step sets the exact target, axis " << i;
  // If the last step was at 59/60, completion comes at 60/60; if it was at 60/60, completion comes
  // at 61/60. Both lie within one frame after the duration.
  EXPECT_GT(completedAfter, 1.0 - 1e-6);
  EXPECT_LE(completedAfter, 1.0 + PlayWorld::kFrame + 1e-6);
  // No update callback runs in the completing frame. Code that must see the exact final value has
  // to read it in onComplete.
  EXPECT_NEAR(completedAfter, stepTimes.back() + PlayWorld::kFrame, 1e-6) << "completion is the frame after";
}

TEST_P(UtilsStepRule, MovedObjectDestroyedMidwayEndsTheRoutineQuietly) {
  // The routine runs on another object's component, so only the moved object goes away.
  const StepCase& c = GetParam();
  PlayWorld w;
  w.Frames(1);
  engine::GameObject* moved = w.world.Create("Moved");
  c.prepare(moved->transform());
  int completions = 0;
  int updates = 0;
  // The handle is kept to ask the world at the end whether the routine is still running.
  engine::Coroutine h = w.host->StartCoroutine(c.make(
      *moved, 1.0f, [&] { ++completions; }, [&] { ++updates; }));
  w.Frames(20);
  // Where prepare added a parent, destroying the parent takes the moved object with it; otherwise
  // the object is destroyed directly.
  engine::GameObject::Destroy(moved->transform().parent() ? &moved->transform().parent()->gameObject() : moved);
  const int updatesBefore = updates;
  // Only about 40 frames of the second were left, so 90 more would reveal a routine that went on
  // to complete.
  w.Frames(90);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(updates, updatesBefore) << "no step after the object went";
  EXPECT_FALSE(w.world.IsRoutineRunning(h));
}

// The entry name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Utils, UtilsStepRule, testing::ValuesIn(StepCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UtilsMoveTo, HalfwayIsLinear) {
  PlayWorld w;
  w.Frames(1);
  engine::GameObject* g = w.world.Create("Moved");
  w.host->StartCoroutine(Utils::MoveTo(*g, {6, 0, 0}, 1.0f, 0.0f, nullptr, nullptr, nullptr, false));
  w.Frames(30);
  // 30 frames later the latest step was taken at t = 30/60.
  EXPECT_NEAR(g->transform().position().x, 3.0f, 1e-3f);
}

TEST(UtilsMoveTo, StoppedHalfwayStaysWhereItWasAndDoesNotComplete) {
  PlayWorld w;
  w.Frames(1);
  engine::GameObject* g = w.world.Create("Moved");
  bool completed = false;
  engine::Coroutine h = w.host->StartCoroutine(Utils::MoveTo(
      *g, {6, 0, 0}, 1.0f, 0.0f, nullptr, [&] { completed = true; }, nullptr, false));
  w.Frames(30);
  const Vector3 halfway = g->transform().position();
  // Stopped through the same component that started it.
  Utils::TryStopRoutine(*w.host, h);
  w.Frames(90);
  EXPECT_FALSE(completed);
  // Exact equality holds only if nothing writes the position after the stop.
  EXPECT_EQ(g->transform().position(), halfway);
  // The object moves 6/60 = 0.1 per frame, so the bounds allow five frames either side of the
  // middle.
  EXPECT_GT(halfway.x, 2.5f);
  EXPECT_LT(halfway.x, 3.5f);
  // Stopping again (an ended routine) and stopping an empty handle do nothing.
  Utils::TryStopRoutine(*w.host, h);
  Utils::TryStopRoutine(*w.host, engine::Coroutine{});
}

TEST(UtilsMoveTo, OwnerDeactivatedEndsItWithoutCompletion) {
  PlayWorld w;
  w.Frames(1);
  engine::GameObject* g = w.world.Create("Moved");
  bool completed = false;
  w.host->StartCoroutine(Utils::MoveTo(
      *g, {6, 0, 0}, 0.5f, 0.0f, nullptr, [&] { completed = true; }, nullptr, false));
  w.Frames(5);
  // It is w.object that goes inactive, not the moved g. The 60 frames that follow are twice the
  // whole 0.5 s run, so a surviving routine would complete.
  w.object->SetActive(false);
  w.Frames(60);
  EXPECT_FALSE(completed);
}

struct DelayCase {
  float delay;
  double startsAfter;  // game seconds from the call to the start callback
  friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << "delay " << c.delay; }
};

class UtilsDelay : public testing::TestWithParam<DelayCase> {};

// Starts three routines with the same delay in one frame, so that they are held to the same start
// rule.
TEST_P(UtilsDelay, ZeroStartsInTheSameFrameAnyOtherDelayWaits) {
  const DelayCase& c = GetParam();
  PlayWorld w;
  w.Frames(1);
  engine::GameObject* g = w.world.Create("Moved");
  g->transform().SetPosition({1, 1, 1});
  const double begin = PlayWorld::Game();
  // The value -1 stands for a callback that never ran; it matches no expected start time, so a
  // missing call fails.
  double moveStarted = -1, scaleStarted = -1, runStarted = -1;
  Vector3 startSeen;
  w.host->StartCoroutine(Utils::MoveTo(
      *g, {5, 5, 5}, 0.5f, c.delay,
      [&] {
        moveStarted = PlayWorld::Game() - begin;
        startSeen = g->transform().position();
      },
      nullptr, nullptr, false));
  w.host->StartCoroutine(Utils::ScaleTo(
      *g, {2, 2, 2}, 0.5f, c.delay, [&] { scaleStarted = PlayWorld::Game() - begin; }, nullptr, nullptr));
  w.host->StartCoroutine(Utils::RunCoCurrent(
      nullptr, 0.5f, c.delay, [&] { runStarted = PlayWorld::Game() - begin; }, nullptr, nullptr));
  // Something else moves the object during the delay: the start value is captured after it.
  if (c.delay != 0.0f) g->transform().SetPosition({2, 2, 2});
  // At 1.5 s this covers the longest case, 0.5 s of delay plus 0.5 s of movement.
  w.Frames(90);
  for (double started : {moveStarted, scaleStarted, runStarted}) EXPECT_NEAR(started, c.startsAfter, 1e-6);
  // The object was moved after StartCoroutine returned, so seeing 2, 2, 2 proves the start
  // callback ran later. Without a delay it has already run by then, and the check is skipped.
  if (c.delay != 0.0f) ExpectNear(startSeen, {2, 2, 2});
}

// A delay of 0.0001 s is far shorter than a frame but still costs a whole one, because waiting
// resumes only at a frame. Half a second is 30 frames.
INSTANTIATE_TEST_SUITE_P(Utils, UtilsDelay,
                         testing::Values(DelayCase{0.0f, 0.0}, DelayCase{0.5f, 0.5},
                                         DelayCase{0.0001f, PlayWorld::kFrame}));

TEST(UtilsMoveTo, RunsInGameTime) {
  PlayWorld w;
  w.Frames(1);
  engine::Time::SetTimeScale(0.5f);
  engine::GameObject* g = w.world.Create("Moved");
  double doneAfter = -1;
  // Measured on the real clock: at half speed one game second takes two real ones, which is the
  // 2.0 expected below.
  const double begin = PlayWorld::Real();
  w.host->StartCoroutine(Utils::MoveTo(
      *g, {1, 0, 0}, 1.0f, 0.0f, nullptr, [&] { doneAfter = PlayWorld::Real() - begin; }, nullptr, false));
  w.FramesUntil([&] { return doneAfter >= 0; });
  EXPECT_NEAR(doneAfter, 2.0, 2 * PlayWorld::kFrame);
}

// With no duration, elapsed over duration would be 0/0. The step at t = 0 must give the target
// instead, and it is the only update.
TEST(UtilsMoveTo, ZeroDurationLandsOnTheTargetInsteadOfNaN) {
  PlayWorld w;
  w.Frames(1);
  engine::GameObject* g = w.world.Create("Moved");
  std::vector<Vector3> seen;
  w.host->StartCoroutine(Utils::MoveTo(
      *g, {3, 0, 0}, 0.0f, 0.0f, nullptr, nullptr, [&] { seen.push_back(g->transform().position()); }, false));
  w.Frames(3);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], Vector3(3, 0, 0));
  EXPECT_EQ(g->transform().position(), Vector3(3, 0, 0));
}

// Expected behaviour of RunAfter for one run time, counted in callbacks and frames.
struct RunnerCase {
  const char* name;
  float runTime;
  int updates;          // update callbacks before completion
  int completeInFrame;  // frames after the start (0: the starting frame)
  friend void PrintTo(const RunnerCase& c, std::ostream* os) { *os << c.name; }
};

class UtilsRunAfter : public testing::TestWithParam<RunnerCase> {};

TEST_P(UtilsRunAfter, UpdatesWhileWithinTheRunTimeThenCompletes) {
  const RunnerCase& c = GetParam();
  PlayWorld w;
  w.Frames(1);
  // The variable frame stays 0 while StartCoroutine runs, so a completion in the starting frame is
  // recorded as 0.
  int updates = 0, completions = 0, completedFrame = -1, frame = 0;
  w.host->StartCoroutine(Utils::RunAfter(
      nullptr, c.runTime, [&] { ++updates; },
      [&] {
        ++completions;
        completedFrame = frame;
      }));
  // The loop has to use the outer frame, which the completion callback captured by reference. It
  // is raised before the frame runs, so the callback sees the current number.
  for (frame = 1; frame <= 60; ++frame) w.Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, c.updates);
  EXPECT_EQ(completedFrame, c.completeInFrame);
}

// At t = 0 a run time of -1 is already exceeded, so it completes at once without an update. A run
// time of 0 is not exceeded until the next frame, which gives one update first.
INSTANTIATE_TEST_SUITE_P(Utils, UtilsRunAfter,
                         testing::Values(RunnerCase{"Negative", -1.0f, 0, 0}, RunnerCase{"Zero", 0.0f, 1, 1},
                                         // 0.1 s at 60 fps: t = 0, 1/60 .. 6/60 (float sum just under 0.1).
                                         RunnerCase{"TenthOfASecond", 0.1f, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UtilsRunCoCurrent, StartThenUpdatesThenCompletion) {
  PlayWorld w;
  w.Frames(1);
  std::string order;
  // Updates fall at t = 0 and 1/60, about 0.017, both within 0.02. At 2/60, about 0.033, the time
  // is over and completion follows, hence two U's.
  w.host->StartCoroutine(Utils::RunCoCurrent(
      nullptr, 0.02f, 0.0f, [&] { order += 'S'; }, [&] { order += 'U'; }, [&] { order += 'C'; }));
  w.Frames(5);
  EXPECT_EQ(order, "SUUC");
}

struct RemapCase {
  // The value's place in the range sMin to sMax is carried over to dMin to dMax; clamp keeps the
  // result inside the second range.
  float value, sMin, sMax, dMin, dMax;
  bool clamp;
  float expected;
  friend void PrintTo(const RemapCase& c, std::ostream* os) {
    *os << c.value << " from " << c.sMin << ".." << c.sMax << " to " << c.dMin << ".." << c.dMax
        << (c.clamp ? " clamped" : "");
  }
};

class UtilsRemap : public testing::TestWithParam<RemapCase> {};

TEST_P(UtilsRemap, MapsLinearlyAndClampsOnRequest) {
  const RemapCase& c = GetParam();
  EXPECT_FLOAT_EQ(Utils::Remap(c.value, c.sMin, c.sMax, c.dMin, c.dMax, c.clamp), c.expected);
}

// For 75, the place is (75 + 150) / 300 = 0.75, and -1 + 0.75 * 2 = 0.5. For 300 the place is 1.5,
// which gives 2, or 1 when clamped.
INSTANTIATE_TEST_SUITE_P(
    Utils, UtilsRemap,
    testing::Values(RemapCase{0, -150, 150, -1, 1, false, 0}, RemapCase{300, -150, 150, -1, 1, true, 1},
                    RemapCase{300, -150, 150, -1, 1, false, 2}, RemapCase{-450, -150, 150, -1, 1, true, -1},
                    RemapCase{-450, -150, 150, -1, 1, false, -3}, RemapCase{75, -150, 150, -1, 1, true, 0.5f},
                    RemapCase{5, 0, 10, 100, 200, false, 150}));

TEST(UtilsFindAllIndexof, IndicesInAscendingOrder) {
  EXPECT_EQ(Utils::FindAllIndexof(std::vector<int>{1, 0, 1, 0}, 0), (std::vector<int>{1, 3}));
  // A value that does not occur gives an empty list.
  EXPECT_EQ(Utils::FindAllIndexof(std::vector<int>{1, 0, 1, 0}, 2), std::vector<int>{});
  EXPECT_EQ(Utils::FindAllIndexof(std::vector<std::string>{"a", "b", "a"}, std::string("a")), (std::vector<int>{0, 2}));
}

TEST(UtilsShuffle, KeepsTheElementsAndChangesTheOrderAcrossCalls) {
  std::vector<int> sorted(12);
  for (int i = 0; i < 12; ++i) sorted[static_cast<std::size_t>(i)] = i;
  std::vector<std::vector<int>> orders;
  for (int round = 0; round < 8; ++round) {
    std::vector<int> v = sorted;
    std::vector<int>& back = Utils::Shuffle(v);
    EXPECT_EQ(&back, &v) << "shuffles in place and returns the same array";
    // Sorts a copy, because v must keep its shuffled order for the comparison between rounds.
    std::vector<int> check = v;
    std::sort(check.begin(), check.end());
    EXPECT_EQ(check, sorted);
    orders.push_back(v);
  }
  // Each call seeds its own generator: eight calls in one frame still give different orders.
  std::sort(orders.begin(), orders.end());
  // After sorting, equal orders are neighbours, so unique leaves the distinct ones in front and
  // the difference counts them. One repeat is allowed; all eight being the same is not.
  EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 1);
  std::vector<int> empty, one{7};
  // Arrays with no element or one have nothing to swap and must pass through unharmed.
  Utils::Shuffle(empty);
  Utils::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST(UtilsAlpha, KeepsTheColourAndSetsOnlyAlpha) {
  PlayWorld w;
  engine::GameObject* g = w.world.Create("Ui");
  g->AddComponent<engine::RectTransform>();
  auto* image = g->AddComponent<engine::Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  // The three colour parts are all different, so one that was lost or swapped would show in the
  // comparison.
  Utils::SetImageAlpha(*image, 0.5f);
  EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
  engine::GameObject* h = w.world.Create("Label");
  h->AddComponent<engine::RectTransform>();
  auto* text = h->AddComponent<engine::Text>();
  text->SetColor({1.0f, 0.0f, 0.5f, 0.3f});
  // Raises alpha from 0.3 to 1, the opposite direction to the image above.
  Utils::SetTextAlpha(*text, 1.0f);
  EXPECT_EQ(text->color(), engine::Color(1.0f, 0.0f, 0.5f, 1.0f));
}

TEST(UtilsRestartParticle, StopsThenPlaysAgain) {
  PlayWorld w;
  auto* ps = w.world.Create("Fx")->AddComponent<engine::ParticleSystem>();
  // The first call acts on a newly added system, the second on one that was explicitly stopped;
  // both must leave it playing.
  Utils::RestartParticle(*ps);
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  // An ASSERT, because if the system were still playing here, the checks after the second restart
  // would prove nothing.
  ASSERT_FALSE(ps->isPlaying());
  Utils::RestartParticle(*ps);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->isEmitting());
}

TEST(UtilsSetChildrenStatus, OnlyDirectChildrenChange) {
  PlayWorld w;
  engine::GameObject* parent = w.world.Create("Parent");
  engine::GameObject* a = w.world.Create("A");
  engine::GameObject* b = w.world.Create("B");
  engine::GameObject* grandchild = w.world.Create("Grandchild");
  a->transform().SetParent(&parent->transform());
  b->transform().SetParent(&parent->transform());
  grandchild->transform().SetParent(&a->transform());
  // Switched off beforehand, so that a recursive SetChildrenStatus would be exposed when the
  // children are turned on again.
  grandchild->SetActive(false);
  Utils::SetChildrenStatus(parent->transform(), false);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // The parent's own flag is checked as well: the call changes what is below it, not the transform
  // it is given.
  EXPECT_TRUE(parent->activeSelf());
  Utils::SetChildrenStatus(parent->transform(), true);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(grandchild->activeSelf()) << "grandchildren are left as they were";
}

}  // namespace
