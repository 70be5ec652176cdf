// The runner's power: steps, the two-drop loss, gates, boosts, the model switch and its held
// requests, the head bar, and the video stack (including a video closed before its end).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/runner/AddStackController.h"
#include "game/runner/CharController.h"
#include "sdk/data/DataModel.h"
#include "sdk/services/AdManager.h"
#include "tests/game/runner/RunnerWorld.h"

using runnertest::RunnerWorld;

namespace {

/// A running level with `power` (it starts at 10 and is moved there by one change).
void RunAt(RunnerWorld& w, int power) {
  w.StartScreen();
  w.FirstTouch();
  if (power != 10) w.runner->AddPower(power - 10, false);
  // A fatal assertion leaves this helper alone; the calling test records the failure and still
  // runs its remaining lines.
  ASSERT_EQ(w.runner->totalPowerAmount, power);
}

// A marker, not an amount: the loop in EndIn turns it into OnGateHitEnded(true), so it must stay
// outside the range of real changes in the table.
constexpr int kGate = 1000;  // a good gate in a sequence of changes

struct PowerCase {
  const char* name;
  int start;
  std::vector<int> changes;
  bool inAir;
  int total, step, failCounter;
  bool lost;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
  // instead of its raw bytes.
  friend void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.name; }
};

class PowerChanges : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerChanges, EndIn) {
  const PowerCase& c = GetParam();
  RunnerWorld w;
  RunAt(w, c.start);
  // Set after RunAt, so the starting power is reached on the ground and just the listed changes
  // happen in the air.
  w.runner->airJumpHit = c.inAir;
  for (int amount : c.changes) {
    if (amount == kGate)
      w.runner->OnGateHitEnded(true);
    else
      w.runner->AddPower(amount, true);
  }
  EXPECT_EQ(w.runner->totalPowerAmount, c.total);
  EXPECT_EQ(w.runner->powerStepCounter, c.step);
  EXPECT_EQ(w.runner->failCounter, c.failCounter);
  EXPECT_EQ(GameManager::gameState == GameStates::Fail, c.lost);
  EXPECT_EQ(w.runner->gameOver, c.lost);
  if (c.lost) {
    EXPECT_EQ(w.runner->playerAnimationStates, PlayerAnimationStates::Fall);
    EXPECT_TRUE(w.runner->isLocked);
  }
}

// Drops clamp at 0 and strikes must be consecutive. From 3, -5 gives 0 with failCounter 1, and a
// further -1 loses and puts the counter back to 0. With +1 or 0 in between, the counter clears
// first, so the last -5 is a first strike again. StepBoundaries runs 10, 14, 34, 59, 89, 99. The
// case names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Runner, PowerChanges,
    ::testing::Values(PowerCase{"TenAndAGoodGateReachStepOne", 10, {kGate}, false, 15, 1, 0, false},
                      PowerCase{"GoodGateAtStepTwoRisesToSixty", 40, {kGate}, false, 60, 3, 0, false},
                      PowerCase{"GoodGateFromNinetyFiveFills", 95, {kGate}, false, 100, 4, 0, false},
                      PowerCase{"FullStaysFull", 100, {5}, false, 100, 4, 0, false},
                      PowerCase{"FirstDropBelowZeroIsForgiven", 3, {-5}, false, 0, 0, 1, false},
                      PowerCase{"SecondDropBelowZeroLoses", 3, {-5, -1}, false, 0, 0, 0, true},
                      PowerCase{"AGainInBetweenForgivesAgain", 3, {-5, 1, -5}, false, 0, 0, 1, false},
                      PowerCase{"ANoughtChangeCountsAsAGain", 3, {-5, 0, -5}, false, 0, 0, 1, false},
                      PowerCase{"ADropThatStaysAboveZeroIsNoStrike", 20, {-5, -5, -5}, false, 5, 0, 0, false},
                      PowerCase{"DropsInTheAirAreNeverCounted", 3, {-5, -5}, true, 0, 0, 0, false},
                      PowerCase{"StepBoundaries", 10, {4, 20, 25, 30, 10}, false, 99, 4, 0, false},
                      PowerCase{"JustBelowAStep", 10, {24}, false, 34, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunnerPower, BoostsAddAStepThreshold) {
  // From the 10 every level starts with.
  for (const auto& [boost, expected] :
       std::vector<std::pair<int, int>>{{0, 10}, {-3, 10}, {1, 25}, {2, 45}, {3, 70}, {4, 100}, {5, 100}, {9, 100}}) {
    // A fresh world for each boost keeps gains from adding up. The gains grow per step: 15, then
    // 20, 25 and 30, so a boost of 3 gives 10 + 15 + 20 + 25 = 70 and a boost of 4 reaches 100.
    // Larger boosts stay at that cap, and zero or negative ones change nothing.
    RunnerWorld w;
    RunAt(w, 10);
    w.runner->PlayerAddBoost(boost);
    EXPECT_EQ(w.runner->totalPowerAmount, expected) << "boost " << boost;
  }
}

TEST(RunnerPower, NothingChangesOutsidePlay) {
  RunnerWorld w;
  RunAt(w, 30);
  // In play, -50 from 30 would fall below zero and count a strike, and +50 would give 80, so
  // either call would show up in the checks if a state let it through.
  for (GameStates s : {GameStates::BeforeStart, GameStates::Fail, GameStates::Success, GameStates::Wait}) {
    GameManager::gameState = s;
    w.runner->AddPower(-50, true);
    w.runner->AddPower(50, true);
    EXPECT_EQ(w.runner->totalPowerAmount, 30);
    EXPECT_EQ(w.runner->failCounter, 0);
  }
}

TEST(RunnerPower, TwoDropsLoseTheLevelAndTheResultFollowsTwoSecondsLater) {
  RunnerWorld w;
  RunAt(w, 3);
  // Read before the loss, because the level number has already moved on when the losing AddPower
  // returns, with no frame in between.
  const int levelBefore = KiteSDK::DataModel::CurrentLevel().Value();
  w.runner->AddPower(-5, true);
  // The frame between the drops shows that a strike outlives the frame it was made in.
  w.Frame();
  EXPECT_EQ(GameManager::gameState, GameStates::Play);
  w.runner->AddPower(-1, true);
  EXPECT_EQ(GameManager::gameState, GameStates::Fail);
  EXPECT_EQ(KiteSDK::DataModel::CurrentLevel().Value(), levelBefore + 1) << "a lost level still advances";
  EXPECT_EQ(w.ActiveState(), "Fall");
  const float at = w.runner->distanceOnPathTravelled;
  w.Seconds(1.0);
  EXPECT_FLOAT_EQ(w.runner->distanceOnPathTravelled, at) << "a lost runner stops";
}

TEST(RunnerModels, TenPlusAGoodGateSwitchesToModelOneWithTurn) {
  RunnerWorld w;
  RunAt(w, 10);
  EXPECT_EQ(w.ActiveModel(), 0);
  // 10 becomes 15, which is step 1. The model and its state are checked without running a frame,
  // so the switch has to happen inside this call.
  w.runner->OnGateHitEnded(true);
  EXPECT_EQ(w.runner->powerStepCounter, 1);
  EXPECT_EQ(w.ActiveModel(), 1);
  EXPECT_EQ(w.ActiveState(), "Turn");
  EXPECT_FALSE(w.runner->turnCompleted);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(w.runner->chars[static_cast<std::size_t>(i)].Get()->activeSelf(), i == 1) << "model " << i;
  // The new model is bigger than the one it replaced.
  EXPECT_GT(w.runner->chars[1].Get()->transform().localScale().x, w.runner->chars[0].Get()->transform().localScale().x);
  // Long enough for the turn to finish; the walk that belongs to step 1 takes over after it.
  w.Seconds(0.8);
  EXPECT_TRUE(w.runner->turnCompleted);
  EXPECT_EQ(w.ActiveState(), "WALK_Type_2");
}

TEST(RunnerModels, ARequestDuringTurnIsHeldAndTheStepAtItsEndPlays) {
  RunnerWorld w;
  RunAt(w, 10);
  w.runner->OnGateHitEnded(true);  // 15: model 1 turns
  // Short enough to land inside the turn, which the next request depends on.
  w.Seconds(0.2);
  w.runner->AddPower(25, false);  // 40, step 2, asked for while model 1 still turns
  EXPECT_EQ(w.ActiveModel(), 1) << "held until the turn ends";
  EXPECT_EQ(w.ActiveState(), "Turn");
  // The requested state is recorded at once even though the animator still shows Turn; that record
  // is what plays after the switch to model 2.
  EXPECT_EQ(w.runner->playerAnimationStates, PlayerAnimationStates::RUN_Type_1);
  ASSERT_TRUE(w.RunUntil([&] { return w.ActiveModel() == 2; }, 1.0));
  ASSERT_TRUE(w.RunUntil([&] { return w.runner->turnCompleted; }, 1.5));
  EXPECT_EQ(w.ActiveState(), "RUN_Type_1");
}

TEST(RunnerModels, AGateCelebrationOverTheTurnStillEndsTheSwitch) {
  RunnerWorld w;
  RunAt(w, 10);
  // The good gate raises the power first and then cheers, over the new model's turn.
  w.runner->OnGateHitEnded(true);
  // The cheer replaces Turn in the animator, so the end of the switch cannot depend on the turn
  // still being the active state. If turnCompleted stayed false, later model requests would remain
  // held.
  w.runner->OnGateHit(true);
  EXPECT_EQ(w.ActiveState(), "Gate_Success");
  ASSERT_TRUE(w.RunUntil([&] { return w.runner->turnCompleted; }, 2.0)) << "the switch must not stay open";
  EXPECT_EQ(w.ActiveState(), "WALK_Type_2");
  // Later requests play again.
  w.runner->AddPower(25, false);
  // Both conditions are needed: turnCompleted was already true for model 1, so model 2 has to be
  // showing as well.
  ASSERT_TRUE(w.RunUntil([&] { return w.ActiveModel() == 2 && w.runner->turnCompleted; }, 2.0));
  EXPECT_EQ(w.ActiveState(), "RUN_Type_1");
}

TEST(RunnerHeadBar, FillLabelAndColourFollowThePower) {
  RunnerWorld w;
  w.StartScreen();
  EXPECT_TRUE(w.runner->charHeadBar.Get()->activeSelf());
  EXPECT_FLOAT_EQ(w.runner->frontImage->fillAmount(), 0.0f);
  w.FirstTouch();
  // Starting from 10, the totals are 40, 65, 95 and 100, so the expected fills are 0.4, 0.65, 0.95
  // and 1.
  for (int add : {30, 25, 30, 5}) {
    w.runner->AddPower(add, false);
    // The glide must be over before the checks, which compare with the final fill and not a value
    // on the way.
    w.Frames(8);  // the fill glides over 0.075 s
    const int step = w.runner->powerStepCounter;
    EXPECT_FLOAT_EQ(w.runner->frontImage->fillAmount(), static_cast<float>(w.runner->totalPowerAmount) / 100.0f);
    EXPECT_EQ(w.runner->frontText->text(), w.runner->successTexts[static_cast<std::size_t>(step)]);
    EXPECT_EQ(w.runner->frontImage->color(), w.runner->uIColors[static_cast<std::size_t>(step)]);
    EXPECT_EQ(w.runner->frontText->color(), w.runner->uIColors[static_cast<std::size_t>(step)]);
  }
  // Each step has its own label and colour.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(w.runner->successTexts[static_cast<std::size_t>(i)],
              w.runner->successTexts[static_cast<std::size_t>(i + 1)]);
    EXPECT_NE(w.runner->uIColors[static_cast<std::size_t>(i)], w.runner->uIColors[static_cast<std::size_t>(i + 1)]);
  }
  // The bar is hidden and emptied within the call; no frame is run for the fill to glide back.
  w.runner->OnLevelRefresh();
  EXPECT_FALSE(w.runner->charHeadBar.Get()->activeSelf());
  EXPECT_FLOAT_EQ(w.runner->frontImage->fillAmount(), 0.0f);
}

// --- The video stack ---

struct StackWorld : RunnerWorld {
  KiteSDK::AdManager* ads = nullptr;
  engine::GameObject* stack = nullptr;
  explicit StackWorld(bool ready) {
    ads = world->Create("AdManager")->AddComponent<KiteSDK::AdManager>();
    ads->rewardedReady = ready;
    ads->videoSeconds = 2.0f;
    // Must come before OnLevelInit, which reads the level to decide whether the stack shows;
    // levels 0 and 1 would hide it.
    KiteSDK::DataModel::InGameLevel().SetValue(3);
    stack = Place("VideoStack", 12.0f);
    stack->GetComponent<AddStackController>()->OnLevelInit();
    StartScreen();
    FirstTouch();
    runner->AddPower(10, false);  // 20: step 1
  }
  // The distance part ends the wait when the runner passes the stack at 12 without stopping, so
  // the lock check that follows fails promptly. The lock part means the stack only after
  // FirstTouch, since the runner is also locked on the start screen.
  bool ReachedStack() { return runner->isLocked || runner->distanceOnPathTravelled > 14.0f; }
};

TEST(RunnerVideoStack, AWatchedVideoRaisesTwoSteps) {
  StackWorld w(true);
  ASSERT_TRUE(w.RunUntil([&] { return w.ReachedStack(); }, 3.0));
  EXPECT_TRUE(w.runner->isLocked) << "the runner waits for the video";
  EXPECT_FALSE(w.stack->activeSelf());
  EXPECT_TRUE(w.ads->IsVideoShowing());
  const float at = w.runner->distanceOnPathTravelled;
  // Half of the two-second video, so the runner is still being held.
  w.Seconds(1.0);
  EXPECT_FLOAT_EQ(w.runner->distanceOnPathTravelled, at);
  ASSERT_TRUE(w.RunUntil([&] { return !w.ads->IsVideoShowing(); }, 3.0));
  w.Frame();
  // Two steps up from 20 at step 1: first to 35, then to 60, the start of step 3.
  EXPECT_EQ(w.runner->totalPowerAmount, 60);
  EXPECT_EQ(w.runner->powerStepCounter, 3);
  EXPECT_FALSE(w.runner->isLocked);
  w.Seconds(0.5);
  // At 9 units per second, half a second covers about 4.5 units, so 3 leaves room for the start.
  EXPECT_GT(w.runner->distanceOnPathTravelled, at + 3.0f);
}

TEST(RunnerVideoStack, AVideoClosedBeforeItsEndLetsTheRunnerRunOnUnchanged) {
  StackWorld w(true);
  ASSERT_TRUE(w.RunUntil([&] { return w.ReachedStack(); }, 3.0));
  ASSERT_TRUE(w.runner->isLocked);
  w.Seconds(0.5);
  w.ads->CloseVideo();
  w.Frames(2);
  EXPECT_FALSE(w.runner->isLocked) << "nothing else would ever release the runner";
  EXPECT_EQ(w.runner->totalPowerAmount, 20);
  const float at = w.runner->distanceOnPathTravelled;
  w.Seconds(1.0);
  // A full second at the normal 9 units per second shows the run resumes at its usual speed.
  EXPECT_NEAR(w.runner->distanceOnPathTravelled - at, 9.0f, 0.3f);
  EXPECT_FALSE(w.stack->activeSelf()) << "the stack is used up for this run";
  // The stack's reward, still in the holder, is spent: a later video does not pay it.
  w.ads->ShowRewardedVideo();
  // This video does run to its end, so a reward left over from the closed one would raise the
  // power above 20 here.
  w.ads->FinishVideo();
  EXPECT_EQ(w.runner->totalPowerAmount, 20);
}

TEST(RunnerVideoStack, WithoutAVideoTheRunnerRunsThrough) {
  StackWorld w(false);
  // Waits on distance alone, not ReachedStack, because a wrongly locked runner would satisfy that;
  // here it times out instead.
  ASSERT_TRUE(w.RunUntil([&] { return w.runner->distanceOnPathTravelled > 14.0f; }, 3.0));
  EXPECT_FALSE(w.runner->isLocked);
  EXPECT_EQ(w.runner->totalPowerAmount, 20);
}

TEST(RunnerVideoStack, HiddenInTheFirstTwoLevelsAndBackAtTheNextRefresh) {
  RunnerWorld w;
  engine::GameObject* stack = w.Place("VideoStack", 12.0f);
  auto* ctl = stack->GetComponent<AddStackController>();
  for (const auto& [level, shown] : std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}, {7, true}}) {
    KiteSDK::DataModel::InGameLevel().SetValue(level);
    // Refresh comes first because it shows the stack again, and init then hides it on the early
    // levels. In the reverse order the stack would be visible at levels 0 and 1.
    ctl->OnLevelRefresh();
    ctl->OnLevelInit();
    EXPECT_EQ(stack->activeSelf(), shown) << "InGameLevel " << level;
  }
  ctl->OnLevelRefresh();
  EXPECT_TRUE(stack->activeSelf());
}

}  // namespace
