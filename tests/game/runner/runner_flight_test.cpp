// Jump pads: the route's sampling, the air height along it, a whole flight over a real pad with
// its air dunk, and the finish line's hand-over with the end-game distance of each power step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/endgame/EndGameController.h"
#include "game/endgame/EndGameHoopController.h"
#include "game/flow/GameManager.h"
#include "game/runner/BezierRoute.h"
#include "game/runner/CharController.h"
#include "game/track/HoopController.h"
#include "game/track/JumperCollisionController.h"
#include "tests/game/runner/RunnerWorld.h"

using engine::Vector3;
using runnertest::RunnerWorld;

namespace {

// Builds a route whose four control points are children of the route object, placed by local
// position. `cps` must hold at least four points, as the loop reads indices 0 to 3 without a
// check.
BezierRoute* MakeRoute(engine::World& w, const std::vector<Vector3>& cps, float step) {
  engine::GameObject* g = w.Create("Route");
  auto* route = g->AddComponent<BezierRoute>();
  for (std::size_t i = 0; i < 4; ++i) {
    engine::GameObject* p = w.Create("P");
    p->transform().SetParent(&g->transform(), false);
    p->transform().SetLocalPosition(cps[i]);
    route->controlPoints[i] = &p->transform();
  }
  route->stepSize = step;
  return route;
}

TEST(BezierRoute, SamplesEndWithTheLastControlPoint) {
  engine::World w;
  const std::vector<Vector3> cps{{0, 0, 0}, {0, 6, 5}, {0, 6, 15}, {0, 2, 20}};
  BezierRoute* fine = MakeRoute(w, cps, 0.15f);
  const std::vector<Vector3> pts = fine->GetMovePointsArray();
  // Steps of 0.15 give t = 0, 0.15, 0.3, 0.45, 0.6, 0.75 and 0.9, seven samples; 1.05 would be
  // past the end, so P3 is added as the eighth point to close the gap.
  ASSERT_EQ(pts.size(), 8u) << "t = 0 .. 0.9 and then P3";
  EXPECT_EQ(pts.front(), cps[0]);
  EXPECT_EQ(pts.back(), cps[3]);
  // The middle of the curve: B(0.45) lies between the start and the end, up in the arc.
  EXPECT_GT(pts[3].y, 4.0f);
  // Holds the last sampled point, at t = 0.9, and not the end point added after it.
  EXPECT_EQ(fine->gizmosPosition, pts[6]);

  BezierRoute* coarse = MakeRoute(w, cps, 0.5f);
  const std::vector<Vector3> c = coarse->GetMovePointsArray();
  // 0.5 has no rounding error, so the sampling reaches t = 1 itself and P3 is then added once
  // more. Code that walks the points has to cope with a last segment of zero length.
  ASSERT_EQ(c.size(), 4u) << "t = 0, 0.5, 1 and then P3";
  EXPECT_EQ(c[2], c[3]) << "the last two points coincide";
  EXPECT_EQ(c[1], BezierRoute::Evaluate(cps[0], cps[1], cps[2], cps[3], 0.5f));
}

TEST(BezierRoute, MovedEndsRaiseTheInnerPointsToTheRouteHeight) {
  engine::World w;
  BezierRoute* route = MakeRoute(w, {{0, 0, 0}, {0, 1, 1}, {0, 1, 2}, {0, 0, 3}}, 0.15f);
  // Has to run before the ends are moved, since ResetRoute goes back to the positions remembered
  // here.
  route->OnEnable();  // remembers the authored points
  route->float_RouteHeight = 9.0f;
  route->SetRouteStartPosition({2, 1, 4});
  route->SetRouteFinalPosition({2, 3, 30});
  // An inner point takes x and z from the end next to it and its height from the route: the start
  // (2, 1, 4) gives (2, 9, 4).
  EXPECT_EQ(route->controlPoints[1]->position(), Vector3(2, 9, 4));
  EXPECT_EQ(route->controlPoints[2]->position(), Vector3(2, 9, 30));
  EXPECT_EQ(route->GetEndPosition(), Vector3(2, 3, 30));
  route->ResetRoute();
  EXPECT_EQ(route->GetEndPositionLocal(), Vector3(0, 0, 3));
  EXPECT_EQ(route->controlPoints[1]->localPosition(), Vector3(0, 1, 1));
}

// The three points split the 10 units into two halves of 5, and the height is interpolated within
// a half: 2.5 lies midway between 1 and 9 and gives 5, and 9.99 gives 3 + 6 * 0.01 / 5 = 3.012.
TEST(RunnerFlight, AirHeightFollowsTheRoutePoints) {
  RunnerWorld w;
  w.StartScreen();
  w.FirstTouch();
  w.runner->points = {{0, 1, 0}, {0, 9, 5}, {0, 3, 10}};
  w.runner->airJumpHit = true;
  struct Case {
    float d, height;
  };
  for (const Case c : {Case{0, 1}, Case{2.5f, 5}, Case{5, 9}, Case{7.5f, 6}, Case{9.99f, 3.012f}})
    EXPECT_NEAR(w.runner->GetAirTime(c.d, 10.0f), c.height, 1e-3f) << "d " << c.d;
  EXPECT_TRUE(w.runner->airJumpHit);
  // At the full distance the result is 0, not the last point's 3. The same call ends the flight
  // and sets the running speed of 9, so asking for the height also changes the runner's state.
  EXPECT_FLOAT_EQ(w.runner->GetAirTime(10.0f, 10.0f), 0.0f);
  EXPECT_FALSE(w.runner->airJumpHit) << "the runner lands at the end of the route";
  EXPECT_FLOAT_EQ(w.runner->speedOnPath, 9.0f);
}

TEST(RunnerFlight, AFlightWithoutARouteLandsAtOnce) {
  RunnerWorld w;
  w.StartScreen();
  w.FirstTouch();
  w.runner->airJumpHit = true;
  // With no points there is nothing to interpolate, so the call must take the landing branch
  // instead of reading an empty list.
  w.runner->points.clear();
  EXPECT_FLOAT_EQ(w.runner->GetAirTime(1.0f, 5.0f), 0.0f);
  EXPECT_FALSE(w.runner->airJumpHit);
  w.runner->points = {{0, 4, 0}, {0, 4, 1}};
  w.runner->airJumpHit = true;
  EXPECT_FLOAT_EQ(w.runner->GetAirTime(0.0f, 0.0f), 0.0f) << "a route of no length does not divide by zero";
}

TEST(RunnerFlight, AJumpPadThrowsTheRunnerAlongItsArcIntoAnAirDunk) {
  RunnerWorld w;
  // The pad stands on the track before the level starts, so the runner meets it by running and the
  // test does not trigger the jump itself.
  engine::GameObject* pad = w.Place("JumpPad", 15.0f);
  auto* jumper = pad->GetComponent<JumperCollisionController>();
  w.StartScreen();
  w.FirstTouch();
  ASSERT_TRUE(w.RunUntil([&] { return w.runner->airJumpHit; }, 4.0)) << "the runner took off";
  const float routeTop = std::max_element(w.runner->points.begin(), w.runner->points.end(), [](Vector3 a, Vector3 b) {
                           return a.y < b.y;
                         })->y;
  // The length of the flight is the straight line between the first and last route points, not the
  // length of the arc.
  EXPECT_NEAR(w.runner->totalDistance,
              Vector3::Distance(jumper->bezierRoutePoints.front(), jumper->bezierRoutePoints.back()), 1e-4f);
  float maxHeight = 0.0f, minScale = 1.0f;
  bool turned = false;
  const float takeOff = w.runner->currentDistance;
  // The limit on the clock ends the loop if the runner does not land, so a failure shows up as a
  // failed check and not as a test that hangs.
  while (w.runner->airJumpHit && w.now < 20.0) {
    w.Frame();
    const float d = w.runner->distanceOnPathTravelled - takeOff;
    const float y = w.runner->charTransform->localPosition().y;
    maxHeight = std::max(maxHeight, y);
    // The lowest time scale and a turn of the model are watched on each frame of the flight,
    // because either could come and go before the landing.
    minScale = std::min(minScale, engine::Time::timeScale());
    if (engine::Animator* a = w.runner->GetCurrentAnimator()) {
      const float yaw = a->transform().localEulerAngles().y;
      // 330 degrees is the same heading as -30.
      turned = turned || std::fabs(yaw - 330.0f) < 0.5f;
    }
    // The height follows the route with a lag of a few frames, never above it.
    ASSERT_LE(y, routeTop + 1e-3f) << "at " << d;
  }
  EXPECT_GT(maxHeight, routeTop * 0.9f) << "the flight reached the top of its arc";
  // The pad's hoop waits at the end of the arc: the runner dunks it from the air.
  ASSERT_TRUE(w.RunUntil([&] { return w.runner->hoopC.Get() != nullptr; }, 3.0));
  // Both flags have to clear: the lock comes off at the landing, while justMove holds until the
  // drop is over.
  ASSERT_TRUE(w.RunUntil([&] { return !w.runner->isLocked && !w.runner->justMove; }, 4.0));
  EXPECT_FLOAT_EQ(minScale, 1.0f) << "an air dunk never slows time";
  EXPECT_FALSE(turned) << "an air dunk never turns the model";
  EXPECT_EQ(GameManager::gameState, GameStates::Play);
  EXPECT_FLOAT_EQ(w.runner->charTransform->localPosition().y, 0.0f);
  // The first touch leaves 10 power and the dunk adds 10, hence at least 20.
  EXPECT_GE(w.runner->totalPowerAmount, 20) << "the dunk paid its 10";
  EXPECT_EQ(w.ActiveState(), AnimationStateName(RunningStateOfStep(w.runner->powerStepCounter)));
}

// --- The finish line ---

struct FinishCase {
  // `state` is the counter handed to StateForCounter for the hoop's expected animation; in the
  // table below it is twice the step.
  int power, step, state;
  float distance;
  // GoogleTest finds this by argument lookup and prints the power in a failure message instead of
  // the raw bytes of the struct.
  friend void PrintTo(const FinishCase& c, std::ostream* os) { *os << "power " << c.power; }
};

class FinishHandOver : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishHandOver, EndGameDistanceOfTheStep) {
  const FinishCase& c = GetParam();
  // The track ends at 40, where the end-game hoop stands, and the finish line lies 10 units before
  // it. The runner thus crosses the line while still on the track, and the finish path takes over
  // from z = 40.
  RunnerWorld w(40.0f);
  engine::GameObject* group = w.Place("EndGameHoop", 40.0f);
  w.runner->hoopController = group->GetComponent<EndGameHoopController>();
  w.Place("FinishLine", 30.0f);
  w.StartScreen();
  w.FirstTouch();
  // The run starts with 10 power, so the rest is added to reach the case's total; the first case
  // adds 0.
  w.runner->AddPower(c.power - 10, false);
  ASSERT_EQ(w.runner->powerStepCounter, c.step);
  ASSERT_TRUE(w.RunUntil([&] { return w.runner->runEnded; }, 5.0)) << "the finish line was passed";
  EXPECT_TRUE(w.runner->gameOver);
  EXPECT_TRUE(w.runner->isLocked);
  EXPECT_TRUE(w.runner->endGameMove);
  EXPECT_FLOAT_EQ(w.runner->endGameMaxDist, c.distance);
  auto* duel = w.runnerRoot->GetComponent<EndGameController>();
  EXPECT_TRUE(duel->isActive);
  // The runner and the duel keep separate copies of the distance, and the hand-over must give both
  // the same value.
  EXPECT_FLOAT_EQ(duel->totalDist, c.distance);
  EXPECT_EQ(duel->barCount, c.step);
  EXPECT_EQ(duel->my_path, w.runner->finishPath);
  auto* hoops = group->GetComponent<EndGameHoopController>();
  EXPECT_EQ(hoops->m_Animator->currentStateName(), EndGameHoopController::StateForCounter(c.state));
  // From here the duel moves the runner along the finish path.
  w.Seconds(0.5);
  EXPECT_GT(duel->distanceOnPathTravelled, 3.0f);
  // The finish path starts at z = 40, so a larger z shows that the duel moves the runner itself
  // and not just its own distance counter.
  EXPECT_GT(w.runnerRoot->transform().position().z, 40.0f);
}

// The distance grows by 20 a step from 16.45: step 3 gives 16.45 + 60 = 76.45. The last argument
// names the cases Step0 to Step4, so a filter can pick one of them.
INSTANTIATE_TEST_SUITE_P(Runner, FinishHandOver,
                         ::testing::Values(FinishCase{10, 0, 0, 16.45f}, FinishCase{20, 1, 2, 36.45f},
                                           FinishCase{40, 2, 4, 56.45f}, FinishCase{70, 3, 6, 76.45f},
                                           FinishCase{100, 4, 8, 96.45f}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

}  // namespace
