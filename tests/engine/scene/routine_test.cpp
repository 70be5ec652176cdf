/*
 * Checks when routines run, wait and end by stepping a World frame by frame and reading the
 * counters and logs that the routine bodies write. StartCoroutine runs a body up to its first
 * wait, world.Frame resumes it from there, and the returned handle is used to stop or query it.
 * The bodies report through pointers to test data, which must therefore outlive their last resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Host : Component {};

// Counts before it waits, so n is 1 as soon as the routine is started and 1 + k after k more
// frames. The loop has no exit: something outside has to end it.
Routine CountFrames(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame();
  }
}

Routine AfterGameSeconds(double s, std::int64_t* doneFrame) {
  co_await WaitForSeconds(s);
  *doneFrame = Time::frameCount();
}

Routine AfterRealSeconds(double s, std::int64_t* doneFrame) {
  co_await WaitForSecondsRealtime(s);
  *doneFrame = Time::frameCount();
}

// Members are initialised in declaration order, so the world must stay first: the object is
// created once it exists.
struct RoutineTest : testing::Test {
  World world;
  GameObject* obj = GameObject::Create("host");
  Host* host = obj->AddComponent<Host>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
};

}  // namespace

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenOncePerFrame) {
  int n = 0;
  host->StartCoroutine(CountFrames(&n));
  EXPECT_EQ(n, 1);
  Frames(3);
  EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, AFrameWaitStartedInUpdateResumesNextFrame) {
  struct Starter : Component {
    int n = 0;
    bool started = false;
    void Update() override {
      if (!started) StartCoroutine(CountFrames(&n));
      started = true;
    }
  };
  auto* s = obj->AddComponent<Starter>();
  Frames(1);
  EXPECT_EQ(s->n, 1) << "not resumed again in the frame it was started";
  Frames(1);
  EXPECT_EQ(s->n, 2);
}

// At scale 0.5 a frame adds only 1/120 s of game time, so one game second takes 120 frames, while
// the real-time wait still ends in frame 60. The expected numbers need the frame count to start
// afresh with each World.
TEST_F(RoutineTest, GameTimeWaitStretchesWithTheTimeScaleRealTimeDoesNot) {
  struct Case {
    float scale;
    std::int64_t gameFrame;  // frame in which a 1 s game-time wait ends
    std::int64_t realFrame;  // frame in which a 1 s real-time wait ends
  };
  // Started during frame 0 (before any frame ran); frame k has run k * 1/60 s.
  for (Case c : {Case{1.0f, 60, 60}, Case{0.5f, 120, 60}, Case{0.25f, 240, 60}}) {
    SCOPED_TRACE(c.scale);
    World w;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    Time::SetTimeScale(c.scale);
    std::int64_t gameDone = -1, realDone = -1;
    h->StartCoroutine(AfterGameSeconds(1.0, &gameDone));
    h->StartCoroutine(AfterRealSeconds(1.0, &realDone));
    // Runs past the longest wait, 240 frames. A wait that never ended would leave its -1 in place.
    for (int i = 0; i < 300; ++i) w.Frame(kFrame);
    EXPECT_EQ(gameDone, c.gameFrame);
    EXPECT_EQ(realDone, c.realFrame);
  }
}

TEST_F(RoutineTest, ConditionWaitsAndNestedRoutines) {
  bool flag = false;
  std::vector<std::string> log;
  auto child = [](std::vector<std::string>* l) -> Routine {
    l->push_back("child start");
    co_await NextFrame();
    l->push_back("child end");
  };
  // What the body needs after a wait comes in as parameters, because those are copied into the
  // coroutine's own frame, whereas captures stay in the lambda object.
  auto parent = [&](std::vector<std::string>* l, bool* f, decltype(child) c) -> Routine {
    co_await WaitUntil([f] { return *f; });
    l->push_back("flag seen");
    co_await c(l);
    l->push_back("after child");
  };
  host->StartCoroutine(parent(&log, &flag, child));
  Frames(3);
  EXPECT_TRUE(log.empty());
  flag = true;
  // One frame is enough for both entries: the parent sees the flag, goes on, and the child runs at
  // once up to its own first wait.
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"flag seen", "child start"}));
  // Two frames leave open whether the parent goes on in the frame its child ends or in the one
  // after.
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"flag seen", "child start", "child end", "after child"}));
  EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppedByHandleByStopAllAndByTheirOwner) {
  for (const char* how : {"handle", "all", "deactivate", "destroy", "parent deactivated"}) {
    SCOPED_TRACE(how);
    World w;
    GameObject* root = GameObject::Create("root");
    GameObject* g = GameObject::Create("g");
    g->transform().SetParent(&root->transform());
    auto* h = g->AddComponent<Host>();
    int n = 0;
    Coroutine handle = h->StartCoroutine(CountFrames(&n));
    ASSERT_TRUE(w.IsRoutineRunning(handle));
    for (int i = 0; i < 2; ++i) w.Frame(kFrame);
    // One count at the start plus one for each of the two frames.
    ASSERT_EQ(n, 3);
    std::string s = how;
    if (s == "handle") h->StopCoroutine(handle);
    if (s == "all") h->StopAllCoroutines();
    if (s == "deactivate") g->SetActive(false);
    // From here on g and h must not be used, so the checks below go through the world and the
    // handle only.
    if (s == "destroy") GameObject::Destroy(g);
    if (s == "parent deactivated") root->SetActive(false);
    for (int i = 0; i < 3; ++i) w.Frame(kFrame);
    EXPECT_EQ(n, 3) << "a stopped routine never resumes";
    EXPECT_FALSE(w.IsRoutineRunning(handle));
    if (s == "deactivate") {
      g->SetActive(true);
      for (int i = 0; i < 3; ++i) w.Frame(kFrame);
      EXPECT_EQ(n, 3) << "reactivating does not bring it back";
    }
    w.StopRoutine(handle);  // stopping again is harmless
  }
}

// Unlike deactivating the object, disabling the component stops nothing: one count at the start
// and two more frames give 3.
TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
  int n = 0;
  host->StartCoroutine(CountFrames(&n));
  host->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, RoutineThatStopsItselfOrThrows) {
  Coroutine self;
  int steps = 0;
  auto selfStopper = [](Host* h, Coroutine* me, int* s) -> Routine {
    ++*s;
    // StartCoroutine runs the body to this point before it returns, so only after this wait does
    // *me hold the routine's own handle.
    co_await NextFrame();
    ++*s;
    h->StopCoroutine(*me);  // destroyed once this resume returns
    // The body keeps running after the stop until it suspends here, and it is not resumed, so
    // steps stays at 2.
    co_await NextFrame();
    ++*s;
  };
  self = host->StartCoroutine(selfStopper(host, &self, &steps));
  Frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(world.IsRoutineRunning(self));

  auto thrower = []() -> Routine {
    // Waiting first makes the exception surface inside world.Frame, not in the StartCoroutine
    // call. The frame has to log it, drop the routine and return normally.
    co_await NextFrame();
    throw std::runtime_error("bad step");
  };
  LogCapture log;
  host->StartCoroutine(thrower());
  Frames(2);
  EXPECT_TRUE(log.Contains("threw in a routine: bad step")) << log.Text();
  EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
  obj->SetActive(false);
  int n = 0;
  LogCapture log;
  Coroutine c = host->StartCoroutine(CountFrames(&n));
  EXPECT_FALSE(c);
  // Calling CountFrames runs none of its body. A count of 1 would mean that the refused start had
  // still run the first step.
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, ChildThatStopsItsParentAtOnceEndsWithIt) {
  struct Family {
    Coroutine parent;
    int childFrames = 0;
    bool parentResumed = false;
  } f;
  struct Routines {
    static Routine Child(Host* h, Family* f) {
      // Runs while the parent is suspended on this very child, so the stop reaches a chain whose
      // innermost routine is still executing.
      h->StopCoroutine(f->parent);
      for (;;) {
        co_await NextFrame();
        ++f->childFrames;
      }
    }
    static Routine Parent(Host* h, Family* f) {
      co_await NextFrame();  // so the parent's handle is known before the child starts
      co_await Child(h, f);
      f->parentResumed = true;
    }
  };
  f.parent = host->StartCoroutine(Routines::Parent(host, &f));
  // The first frame starts the child, which stops the parent. The other two would raise
  // childFrames if the child had outlived it.
  Frames(3);
  EXPECT_FALSE(world.IsRoutineRunning(f.parent));
  EXPECT_FALSE(f.parentResumed);
  EXPECT_EQ(f.childFrames, 0) << "a stopped parent takes its child with it";
  EXPECT_EQ(world.RunningRoutineCount(), 0u);
}
