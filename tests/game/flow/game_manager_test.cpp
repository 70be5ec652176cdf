/*
 * Runs the game manager through whole flows in a small world and checks what each leaves in the
 * saved values, the game state and the interface. Most tests build a FlowWorld, run one frame so
 * that start-up finishes, and then set the saved values and state they need. That order matters,
 * because start-up builds the saved level and ends in Wait. The values and GameManager::gameState
 * are static, so they are reached without going through the world object. Time advances in frames
 * of 1/60 s, which lets delays be checked by counting frames on either side of them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/services/AdManager.h"
#include "tests/game/flow/FlowWorld.h"

using KiteSDK::DataModel;

namespace {

// --- Level results -------------------------------------------------------------------------

struct ResultCase {
  const char* name;
  int levelCount;
  // Values before the result: currentLevel is the running level number, which goes on rising with
  // wins, and inGameLevel is the index of the level actually built, which has to stay below
  // levelCount.
  int currentLevel, inGameLevel;
  bool win;
  // Values expected afterwards. wantSeasonRise is added to the starting season count, and wantSlot
  // is the road map entry that receives wantSlotValue, 1 for a win and 0 for a loss.
  int wantCurrent, wantInGame, wantSeasonRise, wantSlot, wantSlotValue;
  bool wantFinalMatch;
  friend void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }  // listed by name
};

class LevelResult : public ::testing::TestWithParam<ResultCase> {};

// The saved values are checked before any frame runs, so quitting during the delay cannot lose a
// result. The interface and the next level follow once the delay is over.
TEST_P(LevelResult, WritesTheCountersAtOnceAndHandsOverAfterTheDelay) {
  const ResultCase& c = GetParam();
  FlowWorld f(c.levelCount);
  // Start-up has to be over before the values are set, since its level manager step reads the
  // saved level.
  f.Frames(1);
  DataModel::CurrentLevel().SetValue(c.currentLevel);
  DataModel::InGameLevel().SetValue(c.inGameLevel);
  DataModel::SeasonCount().SetValue(4);
  // Starts as true so that the win cases can show it being cleared.
  DataModel::IsKeyCollected().SetValue(true);
  GameManager::gameState = GameStates::Play;
  if (c.win)
    f.gm->SetSuccess(2.0f);
  else
    f.gm->SetFailed(2.0f);

  EXPECT_EQ(GameManager::gameState, c.win ? GameStates::Success : GameStates::Fail);
  EXPECT_EQ(DataModel::CurrentLevel().Value(), c.wantCurrent);
  EXPECT_EQ(DataModel::InGameLevel().Value(), c.wantInGame);
  EXPECT_EQ(DataModel::SeasonCount().Value(), 4 + c.wantSeasonRise);
  EXPECT_EQ(DataModel::RoadMapStates()[c.wantSlot], c.wantSlotValue);
  if (c.win) {
    EXPECT_FALSE(DataModel::IsKeyCollected().Value());
  }
  // The result reaches the interface only after two seconds of game time.
  f.Frames(110);
  // 110 frames are about 1.83 s, still inside the two-second delay; the 15 that follow bring the
  // total to about 2.08 s, just past it.
  EXPECT_EQ(f.ui->levelEnds, 0);
  f.Frames(15);
  ASSERT_EQ(f.ui->levelEnds, 1);
  EXPECT_EQ(f.ui->lastLevelEnd.isSuccess, c.win);
  EXPECT_EQ(f.ui->lastLevelEnd.skipUI, 0);
  EXPECT_FALSE(f.ui->lastLevelEnd.fromLose);
  EXPECT_EQ(f.ui->lastLevelEnd.fromFinalMatch, c.wantFinalMatch);
  // Then the next level waits for its first touch.
  EXPECT_EQ(GameManager::gameState, GameStates::BeforeStart);
  // The level manager has to take the wrapped index and not the running level number: after
  // winning level 7 of 6 it builds 5, not 8.
  EXPECT_EQ(f.levels->tmpCurrentLevel, c.wantInGame);
}

// Final matches here are levels 9 and 19, and both write road map slot 9. Winning one raises the
// season, while losing one takes nine off both counters with the index held at zero or above: 19
// and 7 become 10 and 0, but 19 and 12 become 10 and 3. Any other result adds one, and an index
// that reaches levelCount returns to 5.
INSTANTIATE_TEST_SUITE_P(
    Flow, LevelResult,
    ::testing::Values(ResultCase{"WinOrdinary", 6, 3, 3, true, 4, 4, 0, 3, 1, false},
                      ResultCase{"WinFinalMatchStartsASeason", 12, 9, 9, true, 10, 10, 1, 9, 1, true},
                      ResultCase{"WinAtTheLastLevelCyclesToFive", 6, 7, 5, true, 8, 5, 0, 7, 1, false},
                      ResultCase{"LoseOrdinaryStillAdvances", 6, 4, 4, false, 5, 5, 0, 4, 0, false},
                      ResultCase{"LoseFinalMatchGoesBackNine", 12, 19, 7, false, 10, 0, 0, 9, 0, true},
                      ResultCase{"LoseFinalMatchKeepsAPositiveIndex", 15, 19, 12, false, 10, 3, 0, 9, 0, true},
                      ResultCase{"LoseAtNineRaisesNoSeason", 12, 9, 9, false, 0, 0, 0, 9, 0, true},
                      ResultCase{"WinAtNineteenStartsASeason", 12, 19, 11, true, 20, 5, 1, 9, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With 12 levels the last index is 11, so starting from 10 the calls give 11, then 5 in place of
// 12, then 6. The first five levels are not played again after the wrap.
TEST(LevelArttir, CyclesFromIndexFiveOnceTheLevelsRunOut) {
  FlowWorld f(12);
  DataModel::InGameLevel().SetValue(10);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    f.gm->LevelArttir(true);
    seen.push_back(DataModel::InGameLevel().Value());
  }
  EXPECT_EQ(seen, (std::vector<int>{11, 5, 6}));
}

// Unlike SetSuccess, this path advances the two level counters but leaves the collected key and
// the road map as they were.
TEST(UISuccess, SkipsToTheNextLevelAndLeavesTheRestAlone) {
  FlowWorld f(6);
  f.Frames(1);
  DataModel::CurrentLevel().SetValue(3);
  DataModel::InGameLevel().SetValue(3);
  DataModel::IsKeyCollected().SetValue(true);
  // Takes a copy before the call, so the later comparison is with the old contents.
  const std::vector<int> roadMap = DataModel::RoadMapStates().Value();
  f.gm->UISuccess();
  EXPECT_EQ(DataModel::CurrentLevel().Value(), 4);
  EXPECT_EQ(DataModel::InGameLevel().Value(), 4);
  EXPECT_TRUE(DataModel::IsKeyCollected().Value());
  EXPECT_EQ(DataModel::RoadMapStates().Value(), roadMap);
  EXPECT_EQ(f.ui->lastLevelEnd.skipUI, 1);
  // skipUI 1 loads the next level at once.
  EXPECT_EQ(f.levels->tmpCurrentLevel, 4);
  EXPECT_EQ(GameManager::gameState, GameStates::BeforeStart);
}

// --- Start-up ------------------------------------------------------------------------------

TEST(StartUp, RunsEveryManagerInItsPlaceAndEndsInWait) {
  // FlowWorld sets the state to Wait and start-up must end there too, so the test first moves the
  // state to Play and the frame rate to -1. Finding Wait and 60 afterwards then proves that
  // start-up set them.
  FlowWorld f(6);
  GameManager::gameState = GameStates::Play;
  engine::Application::SetTargetFrameRate(-1);
  f.Frames(1);
  // The order every manager may rely on: each one runs after all those before it.
  const std::vector<std::string> expected = {"TargetFrameRate",
                                             "RemoteConfigManager",
                                             "GameAnalytics",
                                             "AttributionManager",
                                             "SocialEventsManager",
                                             "AdManager",
                                             "LocalNotiManager",
                                             "RatePromptManager",
                                             "FeedbackManager",
                                             "ResolutionManager",
                                             "LeaderboardManager",
                                             "LevelManager",
                                             "UIManager",
                                             "UICollectableController",
                                             "EnviromentController",
                                             "KeyManager",
                                             "SkinManager",
                                             "IAPManager",
                                             "CharController",
                                             "Wait"};
  // Compares the whole list, so a manager that is added, dropped or moved fails the test; update
  // expected together with the start-up order.
  EXPECT_EQ(f.gm->startUpLog, expected);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(GameManager::gameState, GameStates::Wait);
  // The level manager's place built the saved level: only its root is active.
  for (std::size_t i = 0; i < f.roots.size(); ++i) EXPECT_EQ(f.roots[i]->gameObject().activeSelf(), i == 0) << i;
  EXPECT_EQ(DataModel::IsUIActive().Value(), 1);
}

// The first manager stays the instance, and the newcomer takes its whole object with it as soon as
// it is added, before a frame has run.
TEST(StartUp, ASecondGameManagerDestroysItsOwnObject) {
  FlowWorld f(6);
  engine::GameObject* second = f.world.Create("Second");
  second->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::instance, f.gm);
  EXPECT_TRUE(second->IsDestroyed());
}

// --- First touch ---------------------------------------------------------------------------

struct TouchWorld : FlowWorld {
  // Visible until the level starts, so its active flag shows whether a touch was accepted.
  engine::GameObject* tutorial = nullptr;
  // Starts inactive, so finding it active later means that the start of the level showed it.
  engine::GameObject* banner = nullptr;
  TouchWorld() : FlowWorld(6) {
    // A button in the middle of the screen, 400 x 200 canvas units.
    engine::GameObject* canvasObj = world.Create("ButtonCanvas");
    canvasObj->AddComponent<engine::RectTransform>();
    canvasObj->AddComponent<engine::Canvas>();
    engine::GameObject* button = world.Create("Button");
    button->transform().SetParent(&canvasObj->transform(), false);
    auto* rt = button->AddComponent<engine::RectTransform>();
    // Both anchors sit at the canvas centre, so the size delta is the button's full size and does
    // not depend on the screen.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({400, 200});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    tutorial = world.Create("Tutorial");
    gm->tutorial = engine::ObjectRef(*tutorial);
    banner = world.Create("FinalMatchEffect");
    banner->SetActive(false);
    ui->FinalMatchEffect = engine::ObjectRef(*banner);
    // This frame runs start-up, which ends in Wait, so BeforeStart has to be set after it or it
    // would be overwritten.
    Frames(1);
    GameManager::gameState = GameStates::BeforeStart;
  }
  // Press and release fall in separate frames, each begun with BeginFrame before its event is fed
  // in, as a real tap would arrive. A tap therefore advances the world by two frames.
  void Tap(engine::Vector2 pixels) {
    engine::Input::BeginFrame();
    engine::Input::PointerDown(0, pixels);
    world.Frame(1.0 / 60.0);
    engine::Input::BeginFrame();
    engine::Input::PointerUp(0, pixels);
    world.Frame(1.0 / 60.0);
  }
};

TEST(FirstTouch, OnAButtonDoesNotStartAndElsewhereDoes) {
  TouchWorld f;
  f.Tap({540, 960});  // the button's centre
  EXPECT_EQ(GameManager::gameState, GameStates::BeforeStart);
  EXPECT_TRUE(f.tutorial->activeSelf());
  // 660 pixels from the button's centre, far outside its 200-unit height, so nothing in the
  // interface takes the touch.
  f.Tap({540, 300});
  EXPECT_EQ(GameManager::gameState, GameStates::Play);
  EXPECT_FALSE(f.tutorial->activeSelf());
}

// Uses the same point that starts a level in the test above, so the state alone is what makes the
// touch do nothing.
TEST(FirstTouch, IsIgnoredOutsideBeforeStart) {
  TouchWorld f;
  for (GameStates s : {GameStates::Wait, GameStates::Success, GameStates::Fail}) {
    GameManager::gameState = s;
    f.Tap({540, 300});
    EXPECT_EQ(GameManager::gameState, s);
  }
}

class FinalMatchEffect : public ::testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(FinalMatchEffect, ShowsAtTheFirstTouchOfMultiplesOfNine) {
  TouchWorld f;
  // Set after TouchWorld has run its start-up frame; the level number is read when the touch
  // arrives.
  DataModel::CurrentLevel().SetValue(GetParam().first);
  f.Tap({540, 300});
  ASSERT_EQ(GameManager::gameState, GameStates::Play);
  EXPECT_EQ(f.banner->activeSelf(), GetParam().second) << "level " << GetParam().first;
}

// Level 0 divides by nine as well but must not show the effect, so a bare remainder test would
// fail here. 10 and 19 are the levels just after a multiple.
INSTANTIATE_TEST_SUITE_P(Flow, FinalMatchEffect,
                         ::testing::Values(std::pair{9, true}, std::pair{18, true}, std::pair{27, true},
                                           std::pair{36, true}, std::pair{19, false}, std::pair{0, false},
                                           std::pair{10, false}));

// --- Booster -------------------------------------------------------------------------------

TEST(Booster, WithoutAVideoChangesNothingAndAWatchedVideoStartsTheLevel) {
  TouchWorld f;
  auto* ads = f.world.Create("Ads")->AddComponent<KiteSDK::AdManager>();
  // With no video ready the button has to leave the game waiting, neither opening a video nor
  // starting the level for free.
  ads->rewardedReady = false;
  f.gm->OnBoosterButtonDown();
  EXPECT_FALSE(ads->IsVideoShowing());
  EXPECT_EQ(GameManager::gameState, GameStates::BeforeStart);

  ads->rewardedReady = true;
  f.gm->OnBoosterButtonDown();
  ASSERT_TRUE(ads->IsVideoShowing());
  ads->CloseVideo();  // closed early: no reward
  EXPECT_EQ(GameManager::gameState, GameStates::BeforeStart);

  // 18 is a multiple of nine, so this start must also show the final match banner, just as a first
  // touch would.
  DataModel::CurrentLevel().SetValue(18);
  f.gm->OnBoosterButtonDown();
  // The placeholder runs its countdown in real seconds and grants the reward at its end.
  f.Frames(static_cast<int>(ads->videoSeconds * 60.0f) + 10);
  // The ten extra frames cover the fraction lost in the cast to int and the frames needed to close
  // the video and hand over the reward.
  EXPECT_FALSE(ads->IsVideoShowing());
  EXPECT_EQ(GameManager::gameState, GameStates::Play);
  EXPECT_FALSE(f.tutorial->activeSelf());
  EXPECT_TRUE(f.banner->activeSelf());
}

// --- Periodic check ------------------------------------------------------------------------

struct CheckCase {
  GameStates state;
  float timeScale;
  int frames;
  // How many checks should have run by the end, counted from zero after start-up.
  int wantChecks;
  friend void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << "state " << static_cast<int>(c.state) << " scale " << c.timeScale << " frames " << c.frames;
  }
};

class PeriodicCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PeriodicCheck, RunsEveryThreeSecondsOfGameTimeInEveryState) {
  const CheckCase& c = GetParam();
  FlowWorld f(6);
  f.Frames(1);
  GameManager::gameState = c.state;
  // The start-up frame may already have added to the counter, so it is cleared along with the
  // tally to make the frame counts exact.
  f.gm->checkCounter = 0.0f;
  f.ui->upgradeChecks = 0;
  engine::Time::SetTimeScale(c.timeScale);
  f.Frames(c.frames);
  EXPECT_EQ(f.ui->upgradeChecks, c.wantChecks);
}

// The counts stay five frames clear of each multiple of three seconds, so rounding cannot tip a
// case: 175 frames are 2.92 s and give no check, 185 are 3.08 s and give one, 545 are 9.08 s and
// give three.
INSTANTIATE_TEST_SUITE_P(Flow, PeriodicCheck,
                         ::testing::Values(CheckCase{GameStates::Wait, 1.0f, 175, 0},
                                           CheckCase{GameStates::Wait, 1.0f, 185, 1},
                                           CheckCase{GameStates::Wait, 1.0f, 545, 3},
                                           CheckCase{GameStates::Play, 1.0f, 545, 3},
                                           CheckCase{GameStates::BeforeStart, 1.0f, 365, 2},
                                           // Game time: at half speed nine real seconds are four and a half.
                                           CheckCase{GameStates::Wait, 0.5f, 545, 1}));

// --- Idle income ---------------------------------------------------------------------------

TEST(IdleIncome, CreditsOpenAreasForTheTimeSinceTheirExitAndLeavesClosedOnes) {
  FlowWorld f(6);
  using KiteSDK::DateTime;
  const DateTime now = DateTime::Now();
  const DateTime longAgo = now - std::chrono::hours(5);
  // Area 1 is open and was left ten seconds ago. Area 2 is closed but was left five hours ago, so
  // paying it by mistake would show clearly.
  DataModel::AreaStates()[1] = 1;
  DataModel::AreaCurrentAmounts()[1] = 5;
  DataModel::AreaExitTime()[1] = now - std::chrono::seconds(10);
  DataModel::AreaStates()[2] = 0;
  DataModel::AreaCurrentAmounts()[2] = 7;
  DataModel::AreaExitTime()[2] = longAgo;
  DataModel::FirstOpen().SetValue(true);

  f.world.Quit();  // the application quits

  // One unit for every four whole seconds: 10 / 4 is 2, so 5 becomes 7. The count stays 2 until
  // twelve seconds have passed, which leaves room for a slow run.
  EXPECT_EQ(DataModel::AreaCurrentAmounts()[1], 5 + 10 / 4);
  // The exit time moves up to the moment of quitting, or the same seconds would be paid again next
  // time.
  EXPECT_LT(DateTime::Now() - static_cast<DateTime>(DataModel::AreaExitTime()[1]), std::chrono::seconds(5));
  EXPECT_EQ(DataModel::AreaCurrentAmounts()[2], 7);
  // Unchanged (the store keeps whole seconds, so within one).
  const auto kept = static_cast<DateTime>(DataModel::AreaExitTime()[2]) - longAgo;
  // The difference can fall on either side of zero, so its sign is removed before the comparison.
  EXPECT_LT(kept < KiteSDK::TimeSpan(0) ? -kept : kept, std::chrono::seconds(1));
  EXPECT_FALSE(DataModel::FirstOpen().Value());
  EXPECT_LT(DateTime::Now() - DataModel::LastEnterTime().Value(), std::chrono::seconds(5));
}

// An exit time one hour ahead gives about -3600 s, which at one unit per four seconds would take
// 900 away. The amount has to stay at 9.
TEST(IdleIncome, AClockSetBackTakesNothingAway) {
  FlowWorld f(6);
  DataModel::AreaStates()[0] = 1;
  DataModel::AreaCurrentAmounts()[0] = 9;
  DataModel::AreaExitTime()[0] = KiteSDK::DateTime::Now() + std::chrono::hours(1);
  // Calls the bookkeeping directly, without quitting the world.
  f.gm->OnQuitBookkeeping();
  EXPECT_EQ(DataModel::AreaCurrentAmounts()[0], 9);
}

}  // namespace
