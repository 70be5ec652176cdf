// The duel's rules: swipe reading, dodge or hit, the bar, the acceleration, gold by distance and
// the one result it records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/endgame/EndGameController.h"
#include "tests/game/endgame/DuelFixture.h"

using endgametest::DuelFixture;

namespace {

// --- Swipe reading ---

struct SwipeCase {
  const char* name;
  float deltaX;  // pixels right of where the swipe began
  SwipeDir expected;
};

class SwipeThresholds : public ::testing::TestWithParam<SwipeCase> {};

// Three quarters of 150 is 112.5, and that value itself already counts as Right: 112 reads as
// Left, 112.5 as Right. Whatever falls short of it is Left, including no movement at all and a
// drag to the left.
TEST_P(SwipeThresholds, ReadsRightOnlyFromThreeQuartersOf150Pixels) {
  EXPECT_EQ(EndGameController::ReadSwipe(GetParam().deltaX), GetParam().expected) << GetParam().deltaX << " px";
}

INSTANTIATE_TEST_SUITE_P(EndGame, SwipeThresholds,
                         ::testing::Values(SwipeCase{"Right100IsLeft", 100.0f, SwipeDir::Left},
                                           SwipeCase{"Right112IsLeft", 112.0f, SwipeDir::Left},
                                           SwipeCase{"Right112AndAHalfIsRight", 112.5f, SwipeDir::Right},
                                           SwipeCase{"Right120IsRight", 120.0f, SwipeDir::Right},
                                           SwipeCase{"FarRightIsRight", 900.0f, SwipeDir::Right},
                                           SwipeCase{"NoMoveIsLeft", 0.0f, SwipeDir::Left},
                                           SwipeCase{"Left120IsLeft", -120.0f, SwipeDir::Left},
                                           SwipeCase{"FarLeftIsLeft", -900.0f, SwipeDir::Left}),
                         [](const auto& info) { return std::string(info.param.name); });

class SwipeByPointer : public DuelFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeByPointer, TheDuelReadsTheFingerAndKeepsTheDirectionAfterRelease) {
  Start(0.8f, 96.45f, 4);
  // Starting from the opposite direction means the expected value can only come from the swipe,
  // not from a default that happens to match.
  duel->swipeDir = GetParam().expected == SwipeDir::Left ? SwipeDir::Right : SwipeDir::Left;  // the other one
  Swipe(400.0f, GetParam().deltaX);
  EXPECT_EQ(duel->swipeDir, GetParam().expected);
  // Ten frames without pointer events, to show that lifting the finger does not reset the
  // direction.
  Frames(10);
  EXPECT_EQ(duel->swipeDir, GetParam().expected) << "the direction stays until the next swipe";
}

INSTANTIATE_TEST_SUITE_P(EndGame, SwipeByPointer,
                         ::testing::Values(SwipeCase{"Right100IsLeft", 100.0f, SwipeDir::Left},
                                           SwipeCase{"Right120IsRight", 120.0f, SwipeDir::Right},
                                           SwipeCase{"Left120IsLeft", -120.0f, SwipeDir::Left}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DuelFixture, ASwipeOutsidePlayOrBeforeTheDuelIsNotRead) {
  // A move of 200 px is well past the 112.5 px limit and would read as Right, so a direction that
  // is still Left proves the swipe was ignored.
  Swipe(400.0f, 200.0f);
  EXPECT_EQ(duel->swipeDir, SwipeDir::Left) << "no duel running yet";
  Start(0.8f, 96.45f, 4);
  GameManager::gameState = GameStates::Success;
  Swipe(400.0f, 200.0f);
  EXPECT_EQ(duel->swipeDir, SwipeDir::Left) << "the duel reacts only in Play";
}

TEST_F(DuelFixture, TheMarksAreDimmedWhileSwiping) {
  engine::GameObject* markObj = world.Create("Mark");
  markObj->AddComponent<engine::RectTransform>();
  auto* mark = markObj->AddComponent<engine::Image>();
  // The mark is handed over before Start, so its full alpha at the start can be compared with the
  // halved alpha after the swipe. The swipe has ended by then, so the dimming outlasts the touch.
  duel->uIElems = {mark};
  Start(0.8f, 96.45f, 4);
  EXPECT_FLOAT_EQ(mark->color().a, 1.0f);
  Swipe(400.0f, 200.0f);
  EXPECT_FLOAT_EQ(mark->color().a, 0.5f);
}

// --- Dodge or hit ---

struct JudgeCase {
  const char* name;
  SwipeDir swipe;
  SwipeDir defender;
  const char* dodge;  // the state played on a dodge; null: a hit
};

class Judging : public DuelFixture, public ::testing::WithParamInterface<JudgeCase> {};

// Calls the contact handler directly, without physics. Left and Right each dodge only a defender
// from the opposite side, while an Up or Down swipe is judged against vertical defenders: Up
// dodges both Up and Down, but is hit from Left.
TEST_P(Judging, ADefenderMustBeAnsweredTowardTheOtherSide) {
  const JudgeCase& c = GetParam();
  Start(0.8f, 96.45f, 4);
  Frame();
  duel->swipeDir = c.swipe;
  // Read right before the contact, so the only other loss is one frame of drain: 0.8 / 9.645 s /
  // 60 is about 0.0014, inside the 0.002 tolerance.
  const float before = duel->imgFillAmount;
  duel->OnEndgameDefenderHit(c.defender, nullptr);
  Frame();  // the animators apply what was asked
  if (c.dodge) {
    EXPECT_EQ(model->currentStateName(), c.dodge);
    EXPECT_NEAR(duel->imgFillAmount, before, 0.002f) << "a dodge costs nothing";
  } else {
    EXPECT_EQ(model->currentStateName(), "Stumble") << "a hit makes the runner stumble";
    EXPECT_NEAR(duel->imgFillAmount, before - 0.1f, 0.002f) << "a hit costs a tenth of the bar";
  }
  EXPECT_TRUE(duel->isActive);
}

INSTANTIATE_TEST_SUITE_P(EndGame, Judging,
                         ::testing::Values(JudgeCase{"LeftDodgesFromRight", SwipeDir::Left, SwipeDir::Right, "Left"},
                                           JudgeCase{"LeftIsHitFromLeft", SwipeDir::Left, SwipeDir::Left, nullptr},
                                           JudgeCase{"LeftIsHitHeadOn", SwipeDir::Left, SwipeDir::Up, nullptr},
                                           JudgeCase{"RightDodgesFromLeft", SwipeDir::Right, SwipeDir::Left, "Right"},
                                           JudgeCase{"RightIsHitFromRight", SwipeDir::Right, SwipeDir::Right, nullptr},
                                           JudgeCase{"UpDodgesFromUp", SwipeDir::Up, SwipeDir::Up, "Up"},
                                           JudgeCase{"UpDodgesFromDown", SwipeDir::Up, SwipeDir::Down, "Up"},
                                           JudgeCase{"UpIsHitFromLeft", SwipeDir::Up, SwipeDir::Left, nullptr},
                                           JudgeCase{"DownDodgesFromUp", SwipeDir::Down, SwipeDir::Up, "Down"},
                                           JudgeCase{"DownIsHitFromRight", SwipeDir::Down, SwipeDir::Right, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DuelFixture, WithoutAnySwipeADefenderFromTheRightIsDodgedAndOneFromTheLeftHits) {
  Start(0.8f, 96.45f, 4);
  Frame();
  const float before = duel->imgFillAmount;
  duel->OnEndgameDefenderHit(SwipeDir::Right, nullptr);
  Frame();
  EXPECT_EQ(model->currentStateName(), "Left");
  EXPECT_NEAR(duel->imgFillAmount, before, 0.002f);
  // The second contact is still measured against the first reading. Two frames have drained about
  // 0.0028 by then, hence the wider tolerance of 0.003.
  duel->OnEndgameDefenderHit(SwipeDir::Left, nullptr);
  Frame();
  EXPECT_EQ(model->currentStateName(), "Stumble");
  EXPECT_NEAR(duel->imgFillAmount, before - 0.1f, 0.003f);
}

// --- The bar ---

TEST_F(DuelFixture, ThreeQuickHitsOnABarOf035LeaveAbout025Then015Then005AndTheFourthEnds) {
  // At 0.35 over 9.645 s the bar loses about 0.0006 a frame, so the few frames here stay within
  // 0.005 and the tenths taken by the hits stand out.
  Start(0.35f, 96.45f, 4);
  Frame();
  const float expected[] = {0.25f, 0.15f, 0.05f};
  for (float e : expected) {
    duel->OnEndgameDefenderHit(SwipeDir::Left, nullptr);  // no swipe: a defender from the left hits
    Frame();
    EXPECT_NEAR(duel->imgFillAmount, e, 0.005f);
    EXPECT_TRUE(duel->isActive);
    EXPECT_EQ(GameManager::gameState, GameStates::Play);
  }
  // Only about 0.05 is left, less than a hit costs, so the bar stops at zero instead of going
  // negative. No frame follows: the end and its result must happen inside this call.
  duel->OnEndgameDefenderHit(SwipeDir::Left, nullptr);
  EXPECT_FALSE(duel->isActive);
  EXPECT_FLOAT_EQ(duel->imgFillAmount, 0.0f);
  EXPECT_EQ(GameManager::gameState, GameStates::Success) << "an empty bar still wins the level";
  EXPECT_EQ(ResultsRecorded(), 1);
}

TEST_F(DuelFixture, ABarOfExactlyATenthEndsAtTheFirstHit) {
  Start(0.1f, 96.45f, 4);
  // No frame runs after Start, so nothing has drained and the hit takes exactly what is left. A
  // bar that lands on zero counts as empty.
  duel->OnEndgameDefenderHit(SwipeDir::Left, nullptr);
  EXPECT_FALSE(duel->isActive);
  EXPECT_EQ(GameManager::gameState, GameStates::Success);
  EXPECT_EQ(ResultsRecorded(), 1);
}

TEST_F(DuelFixture, AnEmptyBarEndsTheDuelAtOnceAsAWonLevel) {
  // The duel ends inside Start, before a frame has run. The runner has covered no distance, yet
  // the gold is still the minimum of 30.
  Start(0.0f, 56.45f, 2);
  EXPECT_FALSE(duel->isActive);
  EXPECT_EQ(GameManager::gameState, GameStates::Success);
  EXPECT_EQ(ResultsRecorded(), 1);
  EXPECT_EQ(duel->GetCurrentPointLine(), 30);
}

TEST_F(DuelFixture, ADuelWithNoDistanceEndsAtOnceWithAnEmptyBarNotANaN) {
  // The duration is the distance divided by 10, so it is zero here, and a share of elapsed time
  // would be 0 / 0. The loop checks both bars before the first frame as well as after later ones.
  Start(0.5f, 0.0f, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(std::isnan(duel->imgFillAmount)) << "frame " << i;
    EXPECT_FALSE(std::isnan(headBar->fillAmount())) << "frame " << i;
    Frame();
  }
  EXPECT_FLOAT_EQ(duel->imgFillAmount, 0.0f);
  EXPECT_EQ(GameManager::gameState, GameStates::Success);
  EXPECT_EQ(ResultsRecorded(), 1);
}

TEST_F(DuelFixture, TheBarDrainsOverTheTargetTimeAndTheEndIsRecordedOnce) {
  Start(0.5f, 36.45f, 1);  // 3.645 s
  // At 1.8 s of 3.645 s the bar should be 0.5 * 1.845 / 3.645, about 0.253, with 1.845 s
  // remaining.
  Run(1.8);
  EXPECT_NEAR(duel->imgFillAmount, 0.25f, 0.01f) << "half the time, half the bar";
  EXPECT_NEAR(duel->remainingTime, 1.845f, 0.03f);
  // This reaches 3.5 s, just short of the end, with about 0.02 of the bar left; the next 0.3 s
  // crosses it.
  Run(1.7);
  EXPECT_GT(duel->imgFillAmount, 0.0f);
  EXPECT_EQ(GameManager::gameState, GameStates::Play);
  Run(0.3);
  EXPECT_EQ(GameManager::gameState, GameStates::Success);
  EXPECT_FLOAT_EQ(duel->imgFillAmount, 0.0f);
  EXPECT_FLOAT_EQ(duel->remainingTime, 0.0f);
  EXPECT_FALSE(duel->isActive);
  Frame();
  EXPECT_EQ(model->currentStateName(), "Fall") << "the runner falls over where the bar ran empty";
  // Runs on well after the end, so a second result recorded late would show in the count.
  Run(3.0);
  EXPECT_EQ(ResultsRecorded(), 1) << "the drain's end and its completion record one result";
}

TEST_F(DuelFixture, AHitLowersTheBarButKeepsTheTimeLeft) {
  Start(0.6f, 56.45f, 2);  // 5.645 s
  Run(2.0);
  const float before = duel->imgFillAmount;
  // The bar has drained to about 0.387 and the hit leaves 0.287. At the old rate that would be
  // gone at about 4.7 s; because the time left is kept, the rest drains more slowly and still
  // lasts to 5.645 s.
  duel->OnEndgameDefenderHit(SwipeDir::Left, nullptr);
  EXPECT_NEAR(duel->imgFillAmount, before - 0.1f, 0.001f);
  Run(3.5);  // 5.5 s in
  EXPECT_EQ(GameManager::gameState, GameStates::Play) << "the bar still empties when it would have";
  EXPECT_GT(duel->imgFillAmount, 0.0f);
  Run(0.3);
  EXPECT_EQ(GameManager::gameState, GameStates::Success);
}

TEST_F(DuelFixture, TheHeadBarAndTheDuelBarShowTheBar) {
  engine::GameObject* barObj = world.Create("DuelBar");
  barObj->AddComponent<engine::RectTransform>();
  auto* bar = barObj->AddComponent<engine::Image>();
  duel->duelBar = bar;
  Start(0.8f, 36.45f, 1);
  // After 1 s of 3.645 s the bar is 0.8 * 2.645 / 3.645, about 0.58, which is why it must lie
  // between 0.5 and 0.6.
  Run(1.0);
  EXPECT_GT(duel->imgFillAmount, 0.5f);
  EXPECT_LT(duel->imgFillAmount, 0.6f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), duel->imgFillAmount);
  EXPECT_FLOAT_EQ(headBar->fillAmount(), duel->imgFillAmount);
}

// --- Acceleration and distance ---

struct StepCase {
  int step;
  float dist;
  float lastSpeed;
};

class Acceleration : public DuelFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Acceleration, SpeedsUpToTheStepsTopSpeedAndPassesTheTargetBeforeTheBarIsEmpty) {
  const StepCase& c = GetParam();
  Start(1.0f, c.dist, c.step);
  EXPECT_FLOAT_EQ(duel->speedOnPath, 10.0f);
  EXPECT_NEAR(duel->stepTime, c.dist / 10.0f, 1e-4f);
  const double total = c.dist / 10.0;
  // The cast rounds down, so the duel is still running after this many frames: 9.645 s is 578.7
  // frames, which gives 578.
  const int frames = static_cast<int>(total / kFrame);  // the last whole frame before the end
  // What the speed gains in one frame: the tolerance of a check made a frame early or late.
  const float perFrame = (c.lastSpeed - 10.0f) / static_cast<float>(total) * static_cast<float>(kFrame);
  Frames(frames / 2);
  // Counts one frame fewer than were run; the tolerance of two frames' gain absorbs the
  // difference. For step 4 that is 288 frames, or 4.8 s of 9.645 s, and a speed of about 11.49.
  const float half = static_cast<float>(frames / 2 - 1) * static_cast<float>(kFrame) / static_cast<float>(total);
  EXPECT_NEAR(duel->speedOnPath, 10.0f + (c.lastSpeed - 10.0f) * half, 2.0f * perFrame);
  Frames(frames - frames / 2);
  EXPECT_NEAR(duel->speedOnPath, c.lastSpeed, 2.0f * perFrame);
  EXPECT_TRUE(duel->isActive);
  Run(0.2);
  EXPECT_FALSE(duel->isActive) << "the bar is empty";
  EXPECT_GT(duel->distanceOnPathTravelled, c.dist) << "with no hits the runner gets past its target first";
}

INSTANTIATE_TEST_SUITE_P(EndGame, Acceleration,
                         ::testing::Values(StepCase{0, 16.45f, 11.341f}, StepCase{1, 36.45f, 11.756f},
                                           StepCase{2, 56.45f, 12.171f}, StepCase{3, 76.45f, 12.585f},
                                           StepCase{4, 96.45f, 13.0f}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

TEST_F(DuelFixture, TheRootFollowsTheFinishPathInTheFixedStep) {
  Start(1.0f, 96.45f, 4);
  Run(1.0);
  const float d = duel->distanceOnPathTravelled;
  // Distance under even acceleration, v * t + a * t * t / 2: 10 plus about 0.16 after one second.
  EXPECT_NEAR(d, 10.0f * 1.0f + 0.5f * (13.0f - 10.0f) / 9.645f * 1.0f, 0.3f);
  const engine::Vector3 at = path->GetPointAtDistance(d);
  const engine::Vector3 p = runner->transform().position();
  EXPECT_NEAR(p.z, at.z, 1e-3f);
  EXPECT_NEAR(p.x, at.x, 1e-3f);
}

// --- Gold ---

struct GoldCase {
  float distance;
  int gold;
};

class Gold : public ::testing::TestWithParam<GoldCase> {};

TEST_P(Gold, ThirtyPerTenUnitsAndNeverBelowThirty) {
  // A bare controller outside a world is enough, because the gold is worked out from the distance
  // alone. Only whole tens count: 19.99 holds one and pays 30, 47 holds four and pays 120, and
  // below ten the minimum of one applies.
  EndGameController probe;
  probe.distanceOnPathTravelled = GetParam().distance;
  EXPECT_EQ(probe.GetCurrentPointLine(), GetParam().gold) << "at " << GetParam().distance;
}

INSTANTIATE_TEST_SUITE_P(EndGame, Gold,
                         ::testing::Values(GoldCase{0.0f, 30}, GoldCase{12.0f, 30}, GoldCase{19.99f, 30},
                                           GoldCase{20.0f, 60}, GoldCase{47.0f, 120}, GoldCase{96.45f, 270},
                                           GoldCase{150.0f, 450}),
                         [](const auto& info) {
                           // Test names may not contain a dot, so the distance is scaled by 100
                           // before the cast: 12 becomes At1200. This also keeps 19.99 and 20
                           // apart, where a plain cast would merge 12-and-a-bit with 12.
                           return "At" + std::to_string(static_cast<int>(info.param.distance * 100));
                         });

class GoldWhereTheBarEmptied : public DuelFixture, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(GoldWhereTheBarEmptied, PaysForTheDistanceTheRunnerStoppedAt) {
  Start(0.25f, 96.45f, 4);
  // Bounds the wait for the distance. The loop after it needs no guard of its own as long as each
  // hit lowers the bar: without a swipe the direction is Left, so a defender from the left hits.
  // At 47 units about 0.14 is left, and two hits empty it.
  int guard = 0;
  while (duel->distanceOnPathTravelled < GetParam().distance && guard++ < 2000) Frame();
  while (duel->isActive) duel->OnEndgameDefenderHit(SwipeDir::Left, nullptr);  // hits empty the bar here
  const float stopped = duel->distanceOnPathTravelled;
  // The runner can overshoot by the last frame's travel, about 0.2 units at these speeds. That
  // leaves both cases inside the same ten, so the expected gold holds.
  EXPECT_LT(stopped, GetParam().distance + 0.5f);
  Run(1.0);
  EXPECT_FLOAT_EQ(duel->distanceOnPathTravelled, stopped) << "the runner stays where the bar emptied";
  EXPECT_EQ(duel->GetCurrentPointLine(), GetParam().gold);
}

INSTANTIATE_TEST_SUITE_P(EndGame, GoldWhereTheBarEmptied, ::testing::Values(GoldCase{12.0f, 30}, GoldCase{47.0f, 120}),
                         [](const auto& info) { return "At" + std::to_string(static_cast<int>(info.param.distance)); });

// --- Stopping ---

TEST_F(DuelFixture, ReachingTheHoopFreezesTheBarAndNoDuelEndFollows) {
  Start(0.7f, 36.45f, 1);
  Run(1.0);
  duel->StopDegration();
  // Bar and speed are read after the stop. The 6 s that follow go far past the 3.645 s the duel
  // would have lasted, so a drain still running would have emptied the bar and recorded a result.
  const float bar = duel->imgFillAmount;
  const float speed = duel->speedOnPath;
  Run(6.0);
  EXPECT_FLOAT_EQ(duel->imgFillAmount, bar);
  EXPECT_FLOAT_EQ(duel->speedOnPath, speed);
  EXPECT_EQ(GameManager::gameState, GameStates::Play) << "the dunk's landing records the result, not the duel";
  EXPECT_EQ(ResultsRecorded(), 0);
}

TEST_F(DuelFixture, AnEndGameHoopTouchingTheRunnerStopsTheRun) {
  auto* body = runner->gameObject().AddComponent<engine::BoxCollider>();
  // The trigger and the kinematic body sit on the runner's root, which the duel moves along the
  // path, so the root itself passes through the boxes placed on the road.
  body->SetIsTrigger(true);
  runner->gameObject().AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  engine::GameObject* plain = world.Create("Plain");
  plain->transform().SetPosition({0, 0.5f, 6.0f});
  plain->AddComponent<engine::BoxCollider>();
  engine::GameObject* hoop = world.Create("StopVolume");
  hoop->SetTag("EndGameHoop");
  hoop->transform().SetPosition({0, 0.5f, 14.0f});
  hoop->AddComponent<engine::BoxCollider>();

  Start(1.0f, 96.45f, 4);
  // The runner is about 9.1 units along by now, beyond the untagged box at z = 6.
  Run(0.9);
  EXPECT_GT(duel->distanceOnPathTravelled, 8.0f);
  EXPECT_TRUE(duel->isActive) << "an untagged object does not stop the run";
  Run(1.0);
  EXPECT_FALSE(duel->isActive);
  const float stopped = duel->distanceOnPathTravelled;
  // The volumes touch before their centres meet, so the stop comes about a unit short of z = 14.
  // Without it the runner would be near 19.6 by this time.
  EXPECT_NEAR(stopped, 13.0f, 1.0f);
  Run(0.5);
  EXPECT_FLOAT_EQ(duel->distanceOnPathTravelled, stopped);
}

TEST_F(DuelFixture, RefreshStopsTheDuelAndHidesItsPanel) {
  engine::GameObject* panel = world.Create("DuelPanel");
  engine::GameObject* hint = world.Create("Hint");
  duel->uIDirPanel = engine::ObjectRef(*panel);
  duel->tutorial = engine::ObjectRef(*hint);
  // The panel starts hidden and the hint visible, the reverse of what Start must produce, so both
  // checks depend on the duel switching them.
  panel->SetActive(false);
  Start(0.6f, 36.45f, 1);
  EXPECT_TRUE(panel->activeSelf()) << "the duel shows its panel";
  EXPECT_FALSE(hint->activeSelf()) << "and hides the hint";
  Run(1.0);
  duel->OnLevelRefresh();
  const float bar = duel->imgFillAmount;
  // The duel had 2.645 s left when it was refreshed, so 5 s would expose a drain that was still
  // running and its result.
  Run(5.0);
  EXPECT_FALSE(duel->isActive);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(duel->imgFillAmount, bar);
  EXPECT_EQ(ResultsRecorded(), 0);
}

}  // namespace
