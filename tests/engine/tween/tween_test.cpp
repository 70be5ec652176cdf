/*
 * Checks the easing curves and the life of a tween: start, delay, progress, completion and the
 * ways it can be cut short. Tests start tweens through Tween, step the fixture's World by frames
 * of known length and compare the object with the value expected at that time. Callbacks count
 * calls or log events through references to test locals. Some are also given a target object, and
 * its destruction silences them.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTargets.h"

using namespace engine;

namespace {

// 1/8 s frames add up exactly in binary, so "after 8 frames" is exactly one second.
constexpr double kFrame = 0.125;

class TweenTest : public ::testing::Test {
 protected:
  World world;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Sets only the two times; everything else keeps its default, which the tests rely on for linear
  // easing, world space and game time.
  static TweenArgs Args(float time, float delay = 0.0f) {
    TweenArgs a;
    a.time = time;
    a.delay = delay;
    return a;
  }
};

TEST(EasingTest, CurvesStartAtZeroEndAtOneAndKnownMidpoints) {
  // Walks the enum by number, so it covers a curve only if its value lies between these two, and
  // it expects no gaps.
  for (int e = static_cast<int>(EaseType::Linear); e <= static_cast<int>(EaseType::EaseInOutBounce); ++e) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<EaseType>(e), 0.0f), 0.0f) << e;
    EXPECT_NEAR(Easing::Evaluate(static_cast<EaseType>(e), 1.0f), 1.0f, 1e-5f) << e;
  }
  // Points that can be worked out by hand: ease-in cubic at 0.5 is 0.5 cubed, 0.125, and ease-out
  // mirrors it to 0.875. Ease-in-out cubic at 0.25 is 4 * 0.25 cubed, 0.0625. The bounce curve
  // first touches 1 at 1 / 2.75.
  struct Case {
    EaseType type;
    float t, value;
  } cases[] = {
      {EaseType::Linear, 0.3f, 0.3f},         {EaseType::EaseInCubic, 0.5f, 0.125f},
      {EaseType::EaseOutCubic, 0.5f, 0.875f}, {EaseType::EaseInOutCubic, 0.25f, 0.0625f},
      {EaseType::EaseInQuad, 0.5f, 0.25f},    {EaseType::EaseOutQuad, 0.5f, 0.75f},
      {EaseType::EaseInOutSine, 0.5f, 0.5f},  {EaseType::EaseOutBounce, 1.0f / 2.75f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Easing::Evaluate(c.type, c.t), c.value, 1e-5f) << static_cast<int>(c.type);
  // Code that uses a curve's result must therefore accept values outside 0 to 1.
  EXPECT_LT(Easing::Evaluate(EaseType::EaseInBack, 0.2f), 0.0f) << "back curves overshoot";
}

// The parent sits at x = 100, so the box starts at world (100, 0, 0) and only y has to change.
// Were the target taken as local, the box would end at x = 200.
TEST_F(TweenTest, MoveInWorldSpaceOverItsTimeThenCompletesOnce) {
  GameObject* parent = world.Create("Rig");
  parent->transform().SetPosition({100, 0, 0});
  GameObject* obj = world.Create("Box");
  obj->transform().SetParent(&parent->transform(), false);
  int completions = 0;
  TweenArgs a = Args(1.0f);
  a.onComplete = {[&] { ++completions; }};
  Tween::MoveTo(*obj, {100, 8, 0}, a);
  Frames(4);
  EXPECT_NEAR(obj->transform().position().y, 4.0f, 1e-4f) << "halfway, linear by default";
  EXPECT_EQ(completions, 0);
  Frames(4);
  EXPECT_EQ(obj->transform().position(), (Vector3{100, 8, 0}));
  EXPECT_EQ(completions, 1);
  // Goes on past the end to catch a second completion call.
  Frames(4);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tween::Count(*obj), 0u);
}

// Three tweens on different properties of one object advance side by side. The parent is offset by
// 10 on x, so the local target is reached only if isLocal is respected.
TEST_F(TweenTest, LocalMoveScaleAndRotationRunTogetherOnOneObject) {
  GameObject* parent = world.Create("Rig");
  parent->transform().SetPosition({10, 0, 0});
  GameObject* obj = world.Create("Camera");
  obj->transform().SetParent(&parent->transform(), false);
  TweenArgs local = Args(0.5f);
  local.isLocal = true;
  Tween::MoveTo(*obj, {0, 5.5f, -7.5f}, local);
  Tween::ScaleTo(*obj, {2, 2, 2}, Args(0.5f));
  Tween::RotateTo(*obj, {22.5f, 0, 0}, local);
  EXPECT_EQ(Tween::Count(*obj), 3u);
  Frames(4);
  EXPECT_EQ(obj->transform().localPosition(), (Vector3{0, 5.5f, -7.5f}));
  EXPECT_EQ(obj->transform().localScale(), (Vector3{2, 2, 2}));
  // Compared by the angle between them, since a quaternion and its negative describe the same
  // rotation.
  EXPECT_NEAR(Quaternion::Angle(obj->transform().localRotation(), Quaternion::Euler(22.5f, 0, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, EaseShapesTheWay) {
  GameObject* obj = world.Create("Coin");
  TweenArgs a = Args(1.0f);
  a.easeType = EaseType::EaseOutCubic;
  Tween::MoveTo(*obj, {8, 0, 0}, a);
  Frames(4);
  // Half the time on the ease-out cubic is 0.875 of the way, so x is 7 and not 4.
  EXPECT_NEAR(obj->transform().position().x, 8.0f * 0.875f, 1e-4f);
}

// The delay fills frames 1 to 4 and the move frames 5 to 8. The start value is read in frame 4,
// after the object was set to x = 2 in between, so frame 6 is halfway from 2 to 10, at 6.
TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
  GameObject* obj = world.Create("Coin");
  std::vector<std::string> events;
  TweenArgs a = Args(0.5f, 0.5f);
  a.onStart = {[&] { events.push_back("start at x=" + std::to_string(obj->transform().position().x)); }};
  a.onComplete = {[&] { events.push_back("done"); }};
  Tween::ScaleTo(*obj, {0, 0, 0}, Args(0.0f));  // a zero-time tween ends in the first frame
  Tween::MoveTo(*obj, {10, 0, 0}, a);
  Frames(2);
  obj->transform().SetPosition({2, 0, 0});  // moved during the delay
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"start at x=2.000000"}));
  EXPECT_EQ(obj->transform().localScale(), Vector3::zero());
  Frames(2);
  EXPECT_NEAR(obj->transform().position().x, 6.0f, 1e-4f) << "halfway from where it was when the delay ended";
  Frames(2);
  EXPECT_EQ(events.back(), "done");
}

// Four frames are 0.5 s of real time but only 0.25 s of game time at half scale, and each tween
// covers that share of its one unit.
TEST_F(TweenTest, GameTimeOrRealTime) {
  Time::SetTimeScale(0.5f);
  GameObject* slow = world.Create("Slow");
  GameObject* real = world.Create("Real");
  Tween::MoveTo(*slow, {1, 0, 0}, Args(1.0f));
  TweenArgs a = Args(1.0f);
  a.ignoreTimeScale = true;
  Tween::MoveTo(*real, {1, 0, 0}, a);
  Frames(4);
  EXPECT_NEAR(slow->transform().position().x, 0.25f, 1e-4f);
  EXPECT_NEAR(real->transform().position().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, ATweenWaitsWhileItsObjectIsInactive) {
  GameObject* obj = world.Create("Coin");
  Tween::MoveTo(*obj, {8, 0, 0}, Args(1.0f));
  Frames(2);
  obj->SetActive(false);
  // Ten frames are 1.25 s, more than the tween has left. Had its clock gone on, x would be 8; only
  // the 2 + 2 active frames count, which gives 4.
  Frames(10);
  obj->SetActive(true);
  Frames(2);
  EXPECT_NEAR(obj->transform().position().x, 4.0f, 1e-4f);
}

TEST_F(TweenTest, DestroyingTheObjectEndsItsTweensSilently) {
  GameObject* obj = world.Create("Coin");
  int completions = 0;
  TweenArgs a = Args(0.5f);
  a.onComplete = {[&] { ++completions; }};
  const std::string id = Tween::MoveTo(*obj, {8, 0, 0}, a);
  Frames(1);
  GameObject::Destroy(obj);
  // The tween would have completed in its fourth frame, so running eight more shows that the
  // callback is dropped and not just late.
  Frames(8);
  EXPECT_FALSE(Tween::IsRunning(id));
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(world.GetSystem<TweenSystem>().RunningCount(), 0u);
}

TEST_F(TweenTest, ShakeStaysWithinItsAmountReturnsHomeAndHandsBackControl) {
  GameObject* rig = world.Create("Rig");
  GameObject* cam = world.Create("Camera");
  cam->transform().SetParent(&rig->transform(), false);
  cam->transform().SetLocalPosition({0, 5.5f, -7.5f});
  // Moving the rig after attaching the camera makes world and local position differ, so a shake
  // around the wrong one would break the limits below.
  rig->transform().SetPosition({0, 0, 40});
  int returned = 0;
  TweenArgs a = Args(0.25f);
  a.isLocal = true;
  a.onComplete = {[&] {
                    ++returned;
                    cam->transform().SetLocalPosition({0, 5.5f, -7.5f});
                  },
                  cam};
  Tween::ShakePosition(*cam, {0.7f, 0.7f, 0.7f}, a);
  bool moved = false;
  // The shake lasts 15 of these 30 frames; the rest check that it has really let go of the camera.
  for (int i = 0; i < 30; ++i) {
    world.Frame(1.0 / 60.0);
    Vector3 d = cam->transform().localPosition() - Vector3{0, 5.5f, -7.5f};
    EXPECT_LE(std::fabs(d.x), 0.7f);
    EXPECT_LE(std::fabs(d.y), 0.7f);
    EXPECT_LE(std::fabs(d.z), 0.7f);
    // The limits alone would also hold for a shake that did nothing.
    moved = moved || d.SqrMagnitude() > 1e-6f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(returned, 1);
  EXPECT_EQ(cam->transform().localPosition(), (Vector3{0, 5.5f, -7.5f}));
}

// A shake is an offset around where it began: whatever stops it, the object is left there.
TEST_F(TweenTest, AStoppedShakePutsTheObjectBackWhereItBegan) {
  struct Case {
    const char* name;
    void (*stop)(GameObject&);
    float delay;
  } cases[] = {
      {"plain stop", [](GameObject& g) { Tween::Stop(g); }, 0.0f},
      {"force stop", [](GameObject& g) { Tween::ForceStop(g); }, 0.0f},
      {"stopped before its delay ran out", [](GameObject& g) { Tween::Stop(g); }, 1.0f},
  };
  // The cases share the fixture's world, which is why each destroys its camera at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* cam = world.Create("Camera");
    cam->transform().SetPosition({0, 5.5f, -7.5f});
    int completions = 0;
    TweenArgs a = Args(1.0f, c.delay);
    a.onComplete = {[&] { ++completions; }};
    Tween::ShakePosition(*cam, {0.7f, 0.7f, 0.7f}, a);
    // 0.375 s lies inside the one-second shake, and in the delayed case still inside the delay,
    // where the object has not moved yet.
    Frames(3);
    if (c.delay == 0.0f) {
      ASSERT_NE(cam->transform().position(), (Vector3{0, 5.5f, -7.5f})) << "it shook";
    }
    c.stop(*cam);
    // Read with no frame in between: the stop call itself puts the object back, not the next
    // update.
    EXPECT_EQ(cam->transform().position(), (Vector3{0, 5.5f, -7.5f}));
    // Long enough that the delayed shake would have begun by now if the stop had missed it.
    Frames(12);
    EXPECT_EQ(cam->transform().position(), (Vector3{0, 5.5f, -7.5f}));
    EXPECT_EQ(completions, 0);
    GameObject::Destroy(cam);
  }
}

TEST_F(TweenTest, CompletionOnADestroyedTargetObjectIsDropped) {
  GameObject* obj = world.Create("Coin");
  GameObject* listener = world.Create("Manager");
  int calls = 0;
  TweenArgs a = Args(0.5f);
  a.onComplete = {[&] { ++calls; }, listener};
  Tween::MoveTo(*obj, {1, 0, 0}, a);
  Frames(1);
  // Only the callback's target goes away, one frame into a tween of four; the tweened object
  // stays.
  GameObject::Destroy(listener);
  Frames(8);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(obj->transform().position().x, 1.0f) << "the tween itself still ran to its end";

  // Already destroyed when the tween starts (earlier in the same frame): dropped the same way.
  GameObject* gone = world.Create("Popup");
  // No frame runs between this call and the start of the tween, so the target is already marked as
  // destroyed when the callbacks are handed over.
  GameObject::Destroy(gone);
  TweenArgs b = Args(0.25f);
  b.onStart = {[&] { ++calls; }, gone};
  b.onComplete = {[&] { ++calls; }, gone};
  const std::string id = Tween::MoveTo(*obj, {2, 0, 0}, b);
  Frames(4);
  EXPECT_FALSE(Tween::IsRunning(id));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(obj->transform().position().x, 2.0f);
}

TEST_F(TweenTest, AnyGetterSetterPairCanBeTweened) {
  // What an interface element's anchored position looks like to the library.
  GameObject* obj = world.Create("Label");
  Vector2 anchored{-280, 72};
  // The getter supplies the start value and the setter receives each step, both working on the
  // local variable, which must outlive the tween. Halfway from -280 to 280 is 0, and y has the
  // same value at both ends.
  Tween::Start(*obj,
               TweenTargets::Vector2Property([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, {280, 72}),
               Args(1.0f));
  Frames(4);
  EXPECT_EQ(anchored, (Vector2{0, 72}));
}

// The first tween lasts exactly one frame. If the one started by its callback also advanced in
// that frame, y would already be 1 at the first check, and 5 instead of 4 at the second.
TEST_F(TweenTest, TweenStartedByACallbackBeginsNextFrame) {
  GameObject* obj = world.Create("Coin");
  TweenArgs first = Args(0.125f);
  first.onComplete = {[&] { Tween::MoveTo(*obj, {0, 8, 0}, Args(1.0f)); }};
  Tween::MoveTo(*obj, {1, 0, 0}, first);
  Frames(1);
  EXPECT_EQ(obj->transform().position(), (Vector3{1, 0, 0}));
  Frames(4);
  EXPECT_NEAR(obj->transform().position().y, 4.0f, 1e-4f);
}

TEST_F(TweenTest, BadArgumentsAreRefused) {
  GameObject* obj = world.Create("Coin");
  EXPECT_THROW(Tween::MoveTo(*obj, {1, 0, 0}, Args(-1.0f)), std::invalid_argument);
  // NaN compares false with everything, so a check for values below zero does not catch it by
  // itself.
  EXPECT_THROW(Tween::MoveTo(*obj, {1, 0, 0}, Args(1.0f, NAN)), std::invalid_argument);
  // The refusal comes before anything is attached to the object.
  EXPECT_EQ(Tween::Count(*obj), 0u);
}

TEST(TweenIdTest, IdsAreUnique) {
  std::vector<std::string> ids;
  for (int i = 0; i < 1000; ++i) ids.push_back(Tween::GenerateId());
  // Sorting brings equal ids next to each other, so comparing neighbours finds any duplicate.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

}  // namespace
