/*
 * Checks which tweens on an object survive Stop and ForceStop, and what a stopped tween leaves
 * behind. A table drives the main test: each case starts its tweens on one object, applies its
 * stops in order and compares the survivors after each stop. Two further tests run frames to see
 * that a stopped tween neither moves its object nor reports completion, and that a completion
 * callback may itself stop tweens.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

// How one tween of a case is started.
struct TweenSetup {
  // Makes the tween immune to Stop, however often it is called; ForceStop still ends it.
  bool cannotStop = false;
  // Selects what goes into exceptId: nothing, the tween's own id, or an id that no tween here has.
  // Only its own id spares a tween, and only from the first Stop.
  enum class Except { None, Self, Other } except = Except::None;
};

enum class Op { Stop, ForceStop };

// runningAfter needs one entry for each op, since the test indexes both with the same counter. The
// numbers in it are positions in tweens.
struct StopCase {
  const char* name;
  std::vector<TweenSetup> tweens;
  std::vector<Op> ops;
  // Indices of the tweens still running after each op.
  std::vector<std::vector<int>> runningAfter;
  // Named in test listings by its name, not by its bytes.
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class StopRules : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopRules, FollowTheLibraryContract) {
  World world;
  GameObject* obj = world.Create("Panel");
  GameObject* bystander = world.Create("Other");
  const StopCase& c = GetParam();
  std::vector<std::string> ids;
  for (const TweenSetup& s : c.tweens) {
    TweenArgs args;
    // The id is made before the tween starts so that exceptId can name the very tween it is passed
    // to.
    args.id = Tween::GenerateId();
    args.cannotStop = s.cannotStop;
    if (s.except == TweenSetup::Except::Self) args.exceptId = args.id;
    if (s.except == TweenSetup::Except::Other) args.exceptId = "someone-else";
    // This test runs no frames, so no tween can end by running out of time; whatever disappears
    // was stopped.
    args.time = 5.0f;
    ids.push_back(Tween::MoveTo(*obj, {1, 2, 3}, args));
  }
  const std::string bystanderTween = Tween::MoveTo(*bystander, {1, 1, 1}, TweenArgs{});
  // Several moves on one object exist side by side: starting another does not replace the earlier
  // ones.
  ASSERT_EQ(Tween::Count(*obj), c.tweens.size());
  for (std::size_t i = 0; i < c.ops.size(); ++i) {
    if (c.ops[i] == Op::Stop)
      Tween::Stop(*obj);
    else
      Tween::ForceStop(*obj);
    // Filled in ascending index order, so the lists in the table must be sorted too.
    std::vector<int> running;
    for (int k = 0; k < static_cast<int>(ids.size()); ++k)
      if (Tween::IsRunning(ids[static_cast<std::size_t>(k)])) running.push_back(k);
    EXPECT_EQ(running, c.runningAfter[i]) << "after op " << i;
    EXPECT_EQ(Tween::Count(*obj), running.size()) << "ended tweens are detached from the object";
  }
  EXPECT_TRUE(Tween::IsRunning(bystanderTween)) << "stops reach only the object they name";
}

using E = TweenSetup::Except;
// In the tweens column {} is one tween with default settings. In the mixed case the first Stop
// ends 0 and 3, the second ends 2, whose exemption is used up, and ForceStop ends 1.
INSTANTIATE_TEST_SUITE_P(
    Table, StopRules,
    ::testing::Values(StopCase{"PlainStopEndsAPlainTween", {{}}, {Op::Stop}, {{}}},
                      StopCase{"CannotStopSurvivesPlainStops", {{true}}, {Op::Stop, Op::Stop}, {{0}, {0}}},
                      StopCase{"ForceStopEndsCannotStop", {{true}}, {Op::ForceStop}, {{}}},
                      StopCase{"ExceptOwnIdSparedOnceThenEnds", {{false, E::Self}}, {Op::Stop, Op::Stop}, {{0}, {}}},
                      StopCase{"ExceptOwnIdDoesNotStopAForceStop", {{false, E::Self}}, {Op::ForceStop}, {{}}},
                      StopCase{"ExceptAnotherIdIsNoShield", {{false, E::Other}}, {Op::Stop}, {{}}},
                      StopCase{"CannotStopWithExceptOwnIdOutlivesPlainStops",
                               {{true, E::Self}},
                               {Op::Stop, Op::Stop, Op::ForceStop},
                               {{0}, {0}, {}}},
                      StopCase{"MixedRecordsOnOneObject",
                               {{}, {true}, {false, E::Self}, {}},
                               {Op::Stop, Op::Stop, Op::ForceStop},
                               {{1, 2}, {1}, {}}}),
    [](const ::testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

TEST(StopRulesTest, AStoppedTweenStaysWhereItWasAndCallsNothing) {
  World world;
  GameObject* obj = world.Create("Coin");
  int completions = 0;
  TweenArgs args;
  args.time = 1.0f;
  args.onComplete = {[&] { ++completions; }};
  Tween::MoveTo(*obj, {8, 0, 0}, args);
  // Four frames of 0.125 s are half of the one-second tween, so x is halfway to 8.
  for (int i = 0; i < 4; ++i) world.Frame(0.125);
  Tween::Stop(*obj);
  const float x = obj->transform().position().x;
  EXPECT_NEAR(x, 4.0f, 1e-4f);
  // Another 1.25 s would carry a tween that was still running past its end and fire its callback.
  for (int i = 0; i < 10; ++i) world.Frame(0.125);
  EXPECT_FLOAT_EQ(obj->transform().position().x, x);
  EXPECT_EQ(completions, 0);
}

// The first tween completes in the second frame, and its callback then stops all tweens on the
// object while the system is still handling that completion. The second tween needs 2 s but only
// 0.5 s are run, so nothing but the callback can have ended it.
TEST(StopRulesTest, StoppingFromACompletionCallbackIsSafe) {
  World world;
  GameObject* obj = world.Create("Coin");
  TweenArgs first;
  first.time = 0.25f;
  first.onComplete = {[&] { Tween::ForceStop(*obj); }};
  TweenArgs second;
  second.time = 2.0f;
  const std::string a = Tween::MoveTo(*obj, {1, 0, 0}, first);
  const std::string b = Tween::ScaleTo(*obj, {2, 2, 2}, second);
  for (int i = 0; i < 4; ++i) world.Frame(0.125);
  EXPECT_FALSE(Tween::IsRunning(a));
  EXPECT_FALSE(Tween::IsRunning(b));
  EXPECT_EQ(Tween::Count(*obj), 0u);
}

}  // namespace
