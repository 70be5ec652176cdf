/*
 * Feeds a World frames of chosen real length and checks what comes out: fixed steps, updates,
 * clock readings and delayed actions. Time is reached through static calls and the scheduler
 * through Main(), so each test builds its World before it touches either. Game time is real time,
 * capped per frame and multiplied by the time scale; fixed steps are paid out of it and the
 * remainder carries over to the next frame. Delayed actions count real time instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/DelayScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

struct StepCounter : Component {
  int fixed = 0;
  int updates = 0;
  float lastFixedDelta = 0.0f;
  void FixedUpdate() override {
    ++fixed;
    // Sampled inside the step, because after a frame the same call gives that frame's scaled and
    // capped delta.
    lastFixedDelta = Time::deltaTime();
  }
  void Update() override { ++updates; }
};

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

TEST(FixedStep, CountFollowsTheTimeScale) {
  struct Case {
    float scale;
    int expectedPerSecond;
  };
  for (Case c : {Case{1.0f, 50}, Case{0.5f, 25}, Case{0.1f, 5}}) {
    SCOPED_TRACE(c.scale);
    World world;
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    Time::SetTimeScale(c.scale);
    for (int i = 0; i < 60 * 4; ++i) world.Frame(kFrame);
    // At scale 0.5 the 240 frames make 4 real seconds but 2 game seconds, and 2 / 0.02 gives 100
    // steps, which is 25 * 4.
    EXPECT_EQ(counter->fixed, c.expectedPerSecond * 4);
    EXPECT_EQ(counter->updates, 240);
    EXPECT_FLOAT_EQ(counter->lastFixedDelta, 0.02f) << "FixedUpdate sees the fixed step as its delta";
    EXPECT_NEAR(Time::time(), 4.0f * c.scale, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 4.0f, 1e-4f);
  }
}

TEST(FixedStep, StepSizeAndScaleChangeAtRunTime) {
  World world;
  auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  EXPECT_EQ(counter->fixed, 50);
  Time::SetFixedDeltaTime(0.01f);
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  // One more second at 0.01 s adds 100 steps to the first 50.
  EXPECT_EQ(counter->fixed, 150);
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  EXPECT_EQ(counter->fixed, 150) << "a paused game steps nothing";
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  // A zero step is refused, while a zero scale is valid and means paused; only a negative scale
  // throws.
  EXPECT_THROW(Time::SetFixedDeltaTime(0.0f), std::invalid_argument);
  EXPECT_THROW(Time::SetTimeScale(-1.0f), std::invalid_argument);
}

TEST(FixedStep, LongFrameIsCappedSoCatchUpIsBounded) {
  World world;
  auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
  world.Frame(5.0);  // a stall of five seconds
  // 1/3 s holds 16 whole steps of 0.02 s (0.32 s); about 0.0133 s stays in the accumulator.
  EXPECT_EQ(counter->fixed, 16) << "at most maximumDeltaTime (1/3 s) of game time per frame";
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
  Time::SetMaximumDeltaTime(0.5f);
  world.Frame(0.5);
  // 0.5 s plus the 0.0133 s carried over is 0.5133 s, enough for 25 steps but not 26.
  EXPECT_EQ(counter->fixed, 16 + 25);
}

TEST(FixedStep, BlendFactorIsTheLeftoverOfTheAccumulator) {
  World world;
  world.Frame(0.03);  // one step, 0.01 left over
  EXPECT_NEAR(Time::fixedStepAlpha(), 0.5f, 1e-4f);
  world.Frame(0.01);  // exactly one more step
  EXPECT_NEAR(Time::fixedStepAlpha(), 0.0f, 1e-4f);
}

TEST(DelaySchedulerTest, RunsOnRealTimeAndNeverWhenCancelled) {
  World world;
  int ran = 0;
  int cancelledRan = 0;
  CancellationSource cancelled;
  Time::SetTimeScale(0.1f);  // real-time delays ignore the time scale
  // The temporary source is gone once this statement ends; that must not count as cancelling.
  ASSERT_TRUE(DelayScheduler::Main().Delay(500, CancellationSource().Token(), [&] { ++ran; }));
  ASSERT_TRUE(DelayScheduler::Main().Delay(500, cancelled.Token(), [&] { ++cancelledRan; }));
  // 29 frames are 0.483 s, just short of the delay. Frame 30 lands on 0.5 s, where rounding could
  // go either way, so two frames follow before the next check.
  for (int i = 0; i < 29; ++i) world.Frame(kFrame);
  EXPECT_EQ(ran, 0);
  cancelled.Cancel();
  for (int i = 0; i < 2; ++i) world.Frame(kFrame);
  EXPECT_EQ(ran, 1) << "runs in the first frame after half a real second";
  EXPECT_EQ(cancelledRan, 0);
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  EXPECT_EQ(ran, 1) << "runs once";
  // The cancelled entry must leave the queue too, not just stay silent.
  EXPECT_EQ(world.delays().PendingCount(), 0u);
}

TEST(DelaySchedulerTest, RefusesNegativeAndPreCancelledDelays) {
  World world;
  CancellationSource source;
  source.Cancel();
  bool ran = false;
  EXPECT_FALSE(DelayScheduler::Main().Delay(-1, CancellationSource().Token(), [&] { ran = true; }));
  EXPECT_FALSE(DelayScheduler::Main().Delay(10, source.Token(), [&] { ran = true; }));
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);
  EXPECT_FALSE(ran);
}

TEST(DelaySchedulerTest, AThrowingActionIsLoggedAndTheOthersStillRun) {
  World world;
  bool second = false;
  DelayScheduler::Main().Delay(0, {}, [] { throw std::runtime_error("lost connection"); });
  DelayScheduler::Main().Delay(0, {}, [&] { second = true; });
  // Capturing can start after scheduling, since the actions run inside Frame.
  LogCapture log;
  world.Frame(kFrame);
  EXPECT_TRUE(second);
  EXPECT_TRUE(log.Contains("a delayed action threw: lost connection")) << log.Text();
}

TEST(DelaySchedulerTest, ActionScheduledByAnActionWaitsForItsOwnTime) {
  World world;
  std::vector<int> order;
  DelayScheduler::Main().Delay(0, {}, [&] {
    order.push_back(1);
    // A zero delay added while actions are running waits for the next frame, so an action that
    // reschedules itself cannot hold up the current one.
    DelayScheduler::Main().Delay(0, {}, [&] { order.push_back(2); });
  });
  world.Frame(kFrame);
  EXPECT_EQ(order, (std::vector<int>{1}));
  world.Frame(kFrame);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(FixedStep, StepChangedInsideAFixedUpdateTakesEffectFromTheNextStep) {
  struct Recorder : WorldSystem {
    std::vector<float> steps;
    void FixedStep(float dt) override { steps.push_back(dt); }
  };
  struct Changer : Component {
    bool done = false;
    void FixedUpdate() override {
      // exchange returns the old flag, so only the first step changes the size.
      if (!std::exchange(done, true)) Time::SetFixedDeltaTime(0.01f);
    }
  };
  struct Reader : Component {
    std::vector<float> seen;
    double lastStepTime = 0.0;
    void FixedUpdate() override {
      seen.push_back(Time::deltaTime());
      lastStepTime = Time::timeAsDouble();
    }
  };
  World world;
  auto& rec = world.GetSystem<Recorder>();
  GameObject::Create("c")->AddComponent<Changer>();
  auto* reader = GameObject::Create("r")->AddComponent<Reader>();
  world.Frame(0.02);
  world.Frame(0.02);
  // The first step was paid for at 0.02 s; it runs at 0.02 s, then two steps of 0.01 s.
  const std::vector<float> expected{0.02f, 0.01f, 0.01f};
  EXPECT_EQ(rec.steps, expected);
  EXPECT_EQ(reader->seen, expected);
  // The steps start at 0, 0.02 and 0.03 s: a step reads the clock without its own length added.
  EXPECT_NEAR(reader->lastStepTime, 0.03, 1e-6) << "the fixed clock counts the steps as they ran";
}
