/*
 * Drives KiteTween's move, scale and rotate operations through real frames and checks where
 * objects end up, which callbacks fire and when. Each operation reads a shared parameter record,
 * starts an engine tween whose id it stores in that record, and schedules completion on a separate
 * real-time timer, so motion and callbacks can be stopped independently of each other. Timers are
 * kept in static registries keyed by object instance id, which is state shared by all tests and
 * must be empty again once a world is gone. Most tests issue an operation, let time pass with
 * RunFor and then look at the object, since tweens and timers advance only when frames are
 * stepped.
 */
#include "sdk/motion/KiteTween.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "sdk/motion/PassingTweenArgs.h"
#include "sdk/motion/TweenTypes.h"
#include "tests/sdk/motion/PlayWorld.h"

using engine::Vector2;
using engine::Vector3;
using KiteSDK::KiteTween;
using KiteSDK::TweenParams;
using motiontest::PlayWorld;

namespace {

using Params = std::shared_ptr<TweenParams<int>>;

// Creates a fresh record with its defaults and lets the callable override single fields. The
// record is shared, so a test that keeps the pointer can read the id afterwards or change fields
// while callbacks are pending.
Params Make(std::function<void(TweenParams<int>&)> fill = nullptr) {
  auto p = std::make_shared<TweenParams<int>>();
  if (fill) fill(*p);
  return p;
}

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Gives each test its own world in play mode with one object to animate. The object belongs to the
// world, so the raw pointer is valid exactly as long as w.
class KiteTweenTest : public testing::Test {
 protected:
  void SetUp() override {
    w.Frames(1);
    obj = w.world.Create("Tweened");
  }
  // Frames until `seconds` of real time have passed since the start of the test body.
  void RunFor(double seconds) {
    // The deadline counts from this call, so successive calls add up: 0.1 and then 0.6 end about
    // 0.7 seconds in. Time moves in whole frames, so a run may overshoot by up to one frame.
    const double until = PlayWorld::Real() + seconds;
    // The small tolerance absorbs rounding in the summed frame times; without it a deadline on a
    // frame boundary could cost one more frame.
    w.FramesUntil([&] { return PlayWorld::Real() + 1e-9 >= until; });
  }
  PlayWorld w;
  engine::GameObject* obj = nullptr;
};

// The parent at x = 100 separates the two spaces: a world target of 10 means a local x of -90, so
// a move that used local space by default would end at 110.
TEST_F(KiteTweenTest, DefaultsMoveInWorldSpaceOverOneSecondLinearly) {
  engine::GameObject* parent = w.world.Create("Parent");
  parent->transform().SetPosition({100, 0, 0});
  obj->transform().SetParent(&parent->transform());
  obj->transform().SetPosition({0, 0, 0});
  auto p = Make([](auto& q) { q.to3D = Vector3(10, 0, 0); });
  EXPECT_EQ(KiteTween::MoveTo(*obj, p), obj);
  EXPECT_FALSE(p->id.empty());
  RunFor(0.5 + PlayWorld::kFrame);  // the library moves from the next frame on
  // One frame covers 10 / 60 = 0.17 units, so the tolerance of 0.2 allows about one frame of
  // offset while still ruling out an eased curve that is not at half way here.
  EXPECT_NEAR(obj->transform().position().x, 5.0f, 0.2f) << "linear: halfway at half time";
  RunFor(0.6);
  ExpectNear(obj->transform().position(), {10, 0, 0});
  // A finished tween removes itself; no stop call is needed.
  EXPECT_EQ(engine::Tween::Count(*obj), 0u);
}

// Axes left unset are filled from the current position, so the target here is (1, 7, 3) and not
// (0, 7, 0).
TEST_F(KiteTweenTest, PerAxisTargetsKeepTheOtherAxes) {
  obj->transform().SetLocalPosition({1, 2, 3});
  KiteTween::MoveTo(*obj, Make([](auto& q) {
    q.y = 7.0f;
    q.time = 0.1f;
  }));
  RunFor(0.3);
  ExpectNear(obj->transform().position(), {1, 7, 3});
}

TEST_F(KiteTweenTest, AnchoredElementWithOnlyXMovesOnlyX) {
  auto* rect = obj->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({10, 20});
  KiteTween::MoveTo(*obj, Make([](auto& q) {
    q.isAnchoredElement = true;
    q.x = 110.0f;
    q.time = 0.2f;
  }));
  // Checked half way as well as at the end, because y must hold still during the motion and not
  // merely return to 20.
  RunFor(0.1);
  EXPECT_GT(rect->anchoredPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 20.0f);
  RunFor(0.3);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 110.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 20.0f);
}

// Which fields are set decides the space of the move. Without to2D, the single axes form a 2-D
// target, here (50, 20) with y taken from the current value. With to2D and to3D together, the move
// is a 3-D one and to2D is not used; its (-1, -1) would show up in the anchored position if it
// were.
TEST_F(KiteTweenTest, AnchoredElementChoosesItsTargetInTheStatedOrder) {
  auto* rect = obj->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({10, 20});
  obj->transform().SetPosition({0, 0, 0});
  // Only to3D (and x): the per-axis 2-D target; to3D is ignored.
  KiteTween::MoveTo(*obj, Make([](auto& q) {
    q.isAnchoredElement = true;
    q.to3D = Vector3(5, 5, 5);
    q.x = 50.0f;
    q.time = 0.1f;
  }));
  RunFor(0.3);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(50, 20));
  EXPECT_EQ(obj->transform().position(), Vector3(0, 0, 0));
  // Both to3D and to2D: to3D as a 3-D target; the anchored position stays.
  KiteTween::MoveTo(*obj, Make([](auto& q) {
    q.isAnchoredElement = true;
    q.to3D = Vector3(5, 5, 5);
    q.to2D = Vector2(-1, -1);
    q.time = 0.1f;
  }));
  RunFor(0.3);
  ExpectNear(obj->transform().position(), {5, 5, 5});
  EXPECT_EQ(rect->anchoredPosition(), Vector2(50, 20));
}

// The tween lasts 0.5 seconds and the component is destroyed after 0.1, so many updates still come
// due with nothing to write to. Each update therefore has to notice that its target is gone.
TEST_F(KiteTweenTest, AnchoredMoveOutlivingItsRectTransformWritesNothing) {
  auto* rect = obj->AddComponent<engine::RectTransform>();
  KiteTween::MoveTo(*obj, Make([](auto& q) {
    q.isAnchoredElement = true;
    q.to2D = Vector2(100, 100);
    q.time = 0.5f;
  }));
  RunFor(0.1);
  engine::GameObject::Destroy(rect);
  RunFor(0.6);  // under the address checker a write through the old element would fail here
  EXPECT_EQ(obj->GetComponent<engine::RectTransform>(), nullptr);
}

// An anchored 2-D move needs a RectTransform to read its start from. The message has to name that
// type, so that the caller learns what to add.
TEST_F(KiteTweenTest, AnchoredMoveWithoutALayoutIsAClearError) {
  try {
    KiteTween::MoveTo(*obj, Make([](auto& q) {
      q.isAnchoredElement = true;
      q.to2D = Vector2(1, 1);
    }));
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("RectTransform"), std::string::npos) << e.what();
  }
}

TEST_F(KiteTweenTest, AnchoredElementMovedIn3DNeedsNoLayout) {
  // With both targets the move is a 3-D one, which never reads the anchored position.
  KiteTween::MoveTo(*obj, Make([](auto& q) {
    q.isAnchoredElement = true;
    q.to3D = Vector3(4, 5, 6);
    q.to2D = Vector2(-1, -1);
    q.time = 0.1f;
  }));
  RunFor(0.3);
  ExpectNear(obj->transform().position(), {4, 5, 6});
}

// A move is not all or nothing. Code that catches this exception must expect the earlier motion to
// be over even though no new one began.
TEST_F(KiteTweenTest, AnchoredMoveThatFailsForWantOfALayoutHasStillStoppedTheEarlierTweens) {
  KiteTween::MoveTo(*obj, Make([](auto& q) { q.to3D = Vector3(10, 0, 0); }));
  ASSERT_EQ(engine::Tween::Count(*obj), 1u);
  EXPECT_THROW(KiteTween::MoveTo(*obj, Make([](auto& q) {
                 q.isAnchoredElement = true;
                 q.to2D = Vector2(1, 1);
                 q.stopPreviousTweens = true;
               })),
               std::invalid_argument);
  EXPECT_EQ(engine::Tween::Count(*obj), 0u) << "the stop request runs before the layout is read";
}

// A tween started with stopPreviousTweens is spared by exactly one plain stop. The count goes from
// two to two: the first move ends, the protected scale stays and the new move is added.
TEST_F(KiteTweenTest, StopPreviousEndsEarlierTweensAndTheNewOneSurvivesOnePlainStop) {
  KiteTween::MoveTo(*obj, Make([](auto& q) { q.to3D = Vector3(10, 0, 0); }));
  KiteTween::ScaleTo(*obj, Make([](auto& q) {
    q.to3D = Vector3(2, 2, 2);
    q.cannotStopFromOutside = true;
  }));
  auto p = Make([](auto& q) {
    q.to3D = Vector3(0, 0, 5);
    q.stopPreviousTweens = true;
  });
  KiteTween::MoveTo(*obj, p);
  EXPECT_EQ(engine::Tween::Count(*obj), 2u) << "the first move ended; the cannot-stop scale and the new move run";
  EXPECT_TRUE(engine::Tween::IsRunning(p->id));
  KiteTween::StopTween(*obj);
  EXPECT_TRUE(engine::Tween::IsRunning(p->id)) << "spared by the first plain stop";
  KiteTween::StopTween(*obj);
  EXPECT_FALSE(engine::Tween::IsRunning(p->id)) << "ended by the second";
  EXPECT_EQ(engine::Tween::Count(*obj), 1u) << "the cannot-stop scale still runs";
}

// Protection covers the motion but not the callback: after a plain stop the object still reaches
// its target and onComplete stays silent. Code that waits for the completion of a protected tween
// must not rely on it after a stop.
TEST_F(KiteTweenTest, CannotStopKeepsRunningButLosesItsCompletionForceStopEndsIt) {
  int completed = 0;
  auto p = Make([&](auto& q) {
    q.to3D = Vector3(10, 0, 0);
    q.time = 0.5f;
    q.cannotStopFromOutside = true;
    q.onComplete = [&](int) { ++completed; };
  });
  KiteTween::MoveTo(*obj, p);
  RunFor(0.1);
  KiteTween::StopTween(*obj);
  EXPECT_TRUE(engine::Tween::IsRunning(p->id));
  // Long enough for the remaining 0.4 seconds of motion and for the moment at which the completion
  // would have fired.
  RunFor(1.0);
  ExpectNear(obj->transform().position(), {10, 0, 0});
  EXPECT_EQ(completed, 0) << "its completion timer was cancelled by the stop";

  KiteTween::MoveTo(*obj, Make([](auto& q) {
    q.to3D = Vector3(0, 0, 0);
    q.cannotStopFromOutside = true;
  }));
  // A forced stop ignores cannotStopFromOutside and leaves nothing running on the object.
  KiteTween::ForceStopTween(*obj);
  EXPECT_EQ(engine::Tween::Count(*obj), 0u);
}

// The registry holds one move timer per object. A second move replaces the entry without
// cancelling the timer behind it, so that timer can no longer be reached by a stop and fires on
// its own.
TEST_F(KiteTweenTest, AStopCancelsOnlyTheLatestRegisteredCompletion) {
  std::vector<int> fired;
  auto first = Make([&](auto& q) {
    q.to3D = Vector3(1, 0, 0);
    q.time = 0.3f;
    q.onCompleteParams = 1;
    q.onComplete = [&](int v) { fired.push_back(v); };
  });
  auto second = Make([&](auto& q) {
    q.to3D = Vector3(2, 0, 0);
    q.time = 0.3f;
    q.onCompleteParams = 2;
    q.onComplete = [&](int v) { fired.push_back(v); };
  });
  KiteTween::MoveTo(*obj, first);
  KiteTween::MoveTo(*obj, second);
  RunFor(0.6);
  EXPECT_EQ(fired, (std::vector<int>{1, 2})) << "without a stop both fire";

  fired.clear();
  KiteTween::MoveTo(*obj, first);
  KiteTween::MoveTo(*obj, second);
  RunFor(0.1);
  // At 0.1 seconds both timers are still pending. The stop finds only the one for the second
  // record, which is why 1 alone arrives.
  KiteTween::StopTween(*obj);
  RunFor(0.6);
  EXPECT_EQ(fired, std::vector<int>{1}) << "the first timer is no longer registered and still fires";
}

// Moves, scales and rotations register their timers separately, so a single stop has to go through
// all three registries. Any one it missed would raise the counter within the 0.5 seconds that
// follow.
TEST_F(KiteTweenTest, StopCancelsCompletionsOfEveryKind) {
  int completed = 0;
  auto cb = [&](auto& q) {
    q.to3D = Vector3(1, 1, 1);
    q.time = 0.2f;
    q.onComplete = [&](int) { ++completed; };
  };
  KiteTween::MoveTo(*obj, Make(cb));
  KiteTween::ScaleTo(*obj, Make(cb));
  KiteTween::RotateTo(*obj, Make(cb));
  KiteTween::StopTween(*obj);
  RunFor(0.5);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(engine::Tween::Count(*obj), 0u);
}

// The two array forms differ on purpose in these checks: scaling passes over an inactive object
// completely, while moving applies the start value and creates a tween for it. The start value is
// written during the call, before any frame runs.
TEST_F(KiteTweenTest, ScaleSkipsInactiveArrayElementsMoveDoesNot) {
  engine::GameObject* active = w.world.Create("Active");
  engine::GameObject* inactive = w.world.Create("Inactive");
  inactive->SetActive(false);
  std::vector<engine::GameObject*> objs{active, inactive};
  auto scale = Make([](auto& q) {
    q.from3D = Vector3(3, 3, 3);
    q.to3D = Vector3(2, 2, 2);
  });
  // The caller's own container comes back by reference, not a copy, so calls can be chained.
  EXPECT_EQ(&KiteTween::ScaleTo(objs, scale), &objs);
  EXPECT_EQ(inactive->transform().localScale(), Vector3(1, 1, 1)) << "skipped: not even the start value";
  EXPECT_EQ(active->transform().localScale(), Vector3(3, 3, 3));
  EXPECT_EQ(engine::Tween::Count(*inactive), 0u);

  auto move = Make([](auto& q) {
    q.from3D = Vector3(4, 0, 0);
    q.to3D = Vector3(8, 0, 0);
    q.time = 0.1f;
  });
  KiteTween::MoveTo(objs, move);
  EXPECT_EQ(inactive->transform().position(), Vector3(4, 0, 0));
  EXPECT_EQ(engine::Tween::Count(*inactive), 1u);
  // Activated before frames run, so the final position does not depend on how tweens of inactive
  // objects advance.
  inactive->SetActive(true);
  RunFor(0.3);
  ExpectNear(inactive->transform().position(), {8, 0, 0});
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores, as GoogleTest requires.
struct TimingCase {
  const char* name;
  float time, delay, timeScale;
  friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
};

class KiteTweenTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(KiteTweenTiming, StartAfterTheDelayCompletionTenMillisecondsAfterTheNominalEndOnTheWallClock) {
  const TimingCase& c = GetParam();
  PlayWorld w;
  w.Frames(1);
  engine::Time::SetTimeScale(c.timeScale);
  engine::GameObject* obj = w.world.Create("Tweened");
  const double begin = PlayWorld::Real();
  // Negative means not fired yet. If a callback never comes, the loop gives up after 600 frames
  // and the lower bounds below fail on the -1.
  double startedAt = -1, completedAt = -1;
  KiteTween::MoveTo(*obj, Make([&](auto& q) {
    q.to3D = Vector3(1, 0, 0);
    q.time = c.time;
    q.delay = c.delay;
    q.onStart = [&](int) { startedAt = PlayWorld::Real() - begin; };
    q.onComplete = [&](int) { completedAt = PlayWorld::Real() - begin; };
  }));
  w.FramesUntil([&] { return completedAt >= 0; }, 600);
  // For a delay of 0.25 and a time of 0.5 this is 0.76 seconds. Frames end every 1/60 second, so
  // the 46th, at 0.767, is the first one able to run the callback, which is inside the one-frame
  // window checked below. With a time scale of 0.5 the motion itself needs 0.5 / 0.5 = 1 real
  // second, so completion can arrive before the object does.
  const double due = c.time + c.delay + 0.01;
  // Due on the real clock; each runs between frames, in the first frame at or after that moment
  // (a zero delay still waits for the next frame).
  EXPECT_GE(completedAt, due - 1e-6);
  EXPECT_LE(completedAt, due + PlayWorld::kFrame + 1e-6);
  EXPECT_GE(startedAt, c.delay - 1e-6);
  EXPECT_LE(startedAt, c.delay + PlayWorld::kFrame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(KiteTween, KiteTweenTiming,
                         testing::Values(TimingCase{"OneSecond", 1.0f, 0.0f, 1.0f},
                                         TimingCase{"HalfAfterAQuarter", 0.5f, 0.25f, 1.0f},
                                         // The timers ignore slow motion, though the tween itself stretches.
                                         TimingCase{"HalfTimeScale", 0.5f, 0.25f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The timer keeps the record and not a copy of its values, so the argument is the one present when
// it fires: 9, not 1. Reusing or editing a record while its callbacks are pending changes what
// they receive.
TEST_F(KiteTweenTest, CallbacksReadTheRecordWhenTheyFire) {
  int seen = 0;
  auto p = Make([&](auto& q) {
    q.to3D = Vector3(1, 0, 0);
    q.time = 0.1f;
    q.onCompleteParams = 1;
    q.onComplete = [&](int v) { seen = v; };
  });
  KiteTween::MoveTo(*obj, p);
  p->onCompleteParams = 9;
  RunFor(0.3);
  EXPECT_EQ(seen, 9);
}

// Even a forced stop before the delay is over leaves the start callback pending. onStart therefore
// does not prove that the tween is still running.
TEST_F(KiteTweenTest, StartCallbackIsNotCancelledByAStop) {
  bool started = false;
  KiteTween::MoveTo(*obj, Make([&](auto& q) {
    q.to3D = Vector3(1, 0, 0);
    q.delay = 0.2f;
    q.onStart = [&](int) { started = true; };
  }));
  KiteTween::ForceStopTween(*obj);
  RunFor(0.4);
  EXPECT_TRUE(started);
}

// The field text serves twice: it labels the case and is searched for in the error message, so it
// must match the name that the message uses.
struct MissingCase {
  const char* field;
  std::function<void(TweenParams<int>&)> clear;
  std::function<void(engine::GameObject&, const Params&)> op;
  friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.field; }
};

class KiteTweenMissingField : public testing::TestWithParam<MissingCase> {};

TEST_P(KiteTweenMissingField, FailsWithAMessageNamingTheField) {
  const MissingCase& c = GetParam();
  PlayWorld w;
  engine::GameObject* obj = w.world.Create("Tweened");
  auto p = Make([&](auto& q) {
    q.to3D = Vector3(1, 1, 1);
    // A completion is set because an absent delay is an error only when a completion has to be
    // timed. The clearing step comes last so that nothing set here can undo it.
    q.onComplete = [](int) {};
    c.clear(q);
  });
  try {
    c.op(*obj, p);
    FAIL() << "expected an error for the absent " << c.field;
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
  }
}

// Wrapping the calls selects the form that takes a GameObject, which a bare overloaded name could
// not do, and drops the returned pointer to fit the void signature.
const auto kMove = [](engine::GameObject& g, const Params& p) { KiteTween::MoveTo(g, p); };
const auto kScale = [](engine::GameObject& g, const Params& p) { KiteTween::ScaleTo(g, p); };
const auto kRotate = [](engine::GameObject& g, const Params& p) { KiteTween::RotateTo(g, p); };

// Each field is cleared with one operation only, so the six rows cover the fields but not every
// pairing of field and operation.
INSTANTIATE_TEST_SUITE_P(
    KiteTween, KiteTweenMissingField,
    testing::Values(MissingCase{"time", [](auto& q) { q.time.reset(); }, kMove},
                    MissingCase{"isLocal", [](auto& q) { q.isLocal.reset(); }, kMove},
                    MissingCase{"stopPreviousTweens", [](auto& q) { q.stopPreviousTweens.reset(); }, kScale},
                    MissingCase{"forceStopPreviousTweens", [](auto& q) { q.forceStopPreviousTweens.reset(); }, kRotate},
                    MissingCase{"cannotStopFromOutside", [](auto& q) { q.cannotStopFromOutside.reset(); }, kMove},
                    MissingCase{"delay", [](auto& q) { q.delay.reset(); }, kScale}));

// The start value is written before time is read, so the failed call leaves the object at (3, 3,
// 3): neither where it was nor at its target. Callers that catch the error have to restore the
// position themselves.
TEST_F(KiteTweenTest, AFailedOperationLeavesEarlierStepsInEffect) {
  auto p = Make([](auto& q) {
    q.from3D = Vector3(3, 3, 3);
    q.to3D = Vector3(9, 9, 9);
    q.time.reset();
  });
  EXPECT_THROW(KiteTween::MoveTo(*obj, p), std::invalid_argument);
  EXPECT_EQ(obj->transform().position(), Vector3(3, 3, 3)) << "the start value was applied before the failure";
  EXPECT_EQ(engine::Tween::Count(*obj), 0u);
}

// The counterpart of the missing-field cases: with no onComplete there is no end to compute, so an
// absent delay is accepted and onStart runs within two frames. The tween is still counted because
// the default duration is one second.
TEST_F(KiteTweenTest, AbsentDelayStartsAtOnceUnlessACompletionNeedsIt) {
  bool started = false;
  auto p = Make([&](auto& q) {
    q.to3D = Vector3(1, 0, 0);
    q.delay.reset();
    q.onStart = [&](int) { started = true; };
  });
  EXPECT_NO_THROW(KiteTween::MoveTo(*obj, p));
  w.Frames(2);
  EXPECT_TRUE(started);
  EXPECT_EQ(engine::Tween::Count(*obj), 1u);
}

// Outside play a rotation is applied within the call, and the null return tells the caller that no
// tween exists. The unset axes keep their current angle of 0.
TEST(KiteTweenOutsidePlay, RotateToTurnsAtOnceWithoutATweenOrCallbacks) {
  PlayWorld w(false);
  engine::GameObject* obj = w.world.Create("Edited");
  bool called = false;
  auto p = Make([&](auto& q) {
    q.y = 90.0f;
    q.onStart = [&](int) { called = true; };
    q.onComplete = [&](int) { called = true; };
  });
  EXPECT_EQ(KiteTween::RotateTo(*obj, p), nullptr);
  ExpectNear(obj->transform().eulerAngles(), {0, 90, 0});
  EXPECT_EQ(engine::Tween::Count(*obj), 0u);
  EXPECT_TRUE(p->id.empty()) << "no tween id was taken";
  // 120 frames are two seconds, twice the default duration, so a callback scheduled by mistake
  // would have fired by then.
  w.Frames(120);
  EXPECT_FALSE(called);
}

// Outside play the entry exists but holds no timer. Code that looks up moveItems has to test the
// pointer as well as the presence of the key, and StopTween has to cope with the null.
TEST(KiteTweenOutsidePlay, MoveRegistersAnEmptyCompletionEntry) {
  PlayWorld w(false);
  engine::GameObject* obj = w.world.Create("Edited");
  KiteTween::MoveTo(*obj, Make([](auto& q) {
    q.to3D = Vector3(1, 0, 0);
    q.onComplete = [](int) {};
  }));
  auto it = KiteTween::moveItems.find(obj->instanceId());
  // Has to stop the test on failure, because the next line dereferences the iterator.
  ASSERT_NE(it, KiteTween::moveItems.end());
  EXPECT_EQ(it->second, nullptr);
  EXPECT_NO_THROW(KiteTween::StopTween(*obj));
}

// Only y is given, so x and z come from the current angles, 10 and 30. The target is checked
// directly first and then through a whole rotation, which must settle on the same angles.
TEST_F(KiteTweenTest, RotationTargetDefaultsToTheCurrentAngles) {
  obj->transform().SetEulerAngles({10, 20, 30});
  const Vector3 t = KiteTween::GetRotationTarget(*obj, *Make([](auto& q) { q.y = 90.0f; }));
  EXPECT_NEAR(t.x, 10.0f, 1e-3f);
  EXPECT_NEAR(t.y, 90.0f, 1e-3f);
  EXPECT_NEAR(t.z, 30.0f, 1e-3f);
  KiteTween::RotateTo(*obj, Make([](auto& q) {
    q.y = 90.0f;
    q.time = 0.1f;
  }));
  RunFor(0.3);
  ExpectNear(obj->transform().eulerAngles(), {10, 90, 30}, 0.05f);
}

// The Transform form returns the same Transform it was given, while its tween acts on the object
// that owns it.
TEST_F(KiteTweenTest, TransformFormsActOnTheirObjects) {
  engine::Transform& t = obj->transform();
  EXPECT_EQ(&KiteTween::ScaleTo(t, Make([](auto& q) {
                                  q.to3D = Vector3(2, 2, 2);
                                  q.time = 0.1f;
                                })),
            &t);
  RunFor(0.3);
  ExpectNear(t.localScale(), {2, 2, 2});
  // A record no operation uses: only its fields' names and types can be checked.
  static_assert(std::is_same_v<decltype(KiteSDK::PassingTweenArgs<int>::go), engine::GameObject*>);
  static_assert(std::is_same_v<decltype(KiteSDK::PassingTweenArgs<int>::tweenParams), Params>);
  EXPECT_EQ(static_cast<int>(KiteSDK::TweenTypes::ColorTo), 3);
}

}  // namespace

namespace {

// Entries of a world's objects go with that world: the next world starts with none.
TEST(KiteTweenRegistriesTest, AWorldTornDownLeavesNoEntriesForTheNextOne) {
  // Adds up all six registries, so one leftover anywhere makes the sum differ from zero.
  auto entries = [] {
    return KiteTween::moveItems.size() + KiteTween::scaleItems.size() + KiteTween::rotateItems.size() +
           KiteTween::moveItemsCannotStop.size() + KiteTween::scaleItemsCannotStop.size() +
           KiteTween::rotateItemsCannotStop.size();
  };
  auto tweenEveryWay = [](engine::GameObject& obj) {
    auto p = [] {
      // A new record for each operation, since every operation stores its own tween id in the
      // record it receives.
      return Make([](auto& q) {
        q.to3D = Vector3(1, 1, 1);
        // Five seconds is far longer than the two frames run below, so tweens and timers are still
        // active when their world is destroyed.
        q.time = 5.0f;
        q.delay = 0.0f;
        q.onComplete = [](int) {};
      });
    };
    KiteTween::MoveTo(obj, p());
    KiteTween::ScaleTo(obj, p());
    KiteTween::RotateTo(obj, p());
  };
  // A weak pointer watches the timer without owning it; a shared one would keep it alive and
  // defeat the check after the world is gone.
  std::weak_ptr<KiteSDK::KiteCoroutine> timer;
  {
    PlayWorld w;
    engine::GameObject* obj = w.world.Create("First");
    tweenEveryWay(*obj);
    ASSERT_EQ(KiteTween::moveItems.count(obj->instanceId()), 1u);
    EXPECT_EQ(KiteTween::rotateItemsCannotStop.count(obj->instanceId()), 1u);
    // Indexing would insert an empty entry for an unknown key, so this is done only after the
    // assertion that the key exists.
    timer = KiteTween::moveItems[obj->instanceId()];
    w.Frames(2);
  }
  EXPECT_EQ(entries(), 0u) << "no entry outlives the world of its object";
  EXPECT_TRUE(timer.expired()) << "nor keeps a dead world's timer alive";
  {
    PlayWorld w;
    engine::GameObject* obj = w.world.Create("Second");
    tweenEveryWay(*obj);
    // Three operations with two registries each, the plain one and its CannotStop partner, make
    // six, even though no record here sets cannotStopFromOutside. Entries left from the first
    // world under other ids would push the sum higher.
    EXPECT_EQ(entries(), 6u) << "only the new object's entries";
  }
  EXPECT_EQ(entries(), 0u);
}

}  // namespace
