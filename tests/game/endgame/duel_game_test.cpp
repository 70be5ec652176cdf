// The duel in the whole game (the builder the program uses, the levels of content/levels),
// played with touches through the same input path as a finger: from the first touch through the
// finish line into the duel, swiping at each defender, to the won level and its gold.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/endgame/EndGameController.h"
#include "game/endgame/EndGameEnemyMovePlayer.h"
#include "game/endgame/EndGameHoopController.h"
#include "game/endgame/EndgameDefender.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelManager.h"
#include "game/runner/CharController.h"
#include "game/track/HoopController.h"
#include "scene/endgame/EndGamePrefabs.h"
#include "scene/level/GameBuilder.h"
#include "sdk/data/DataModel.h"
#include "tests/support/TempStore.h"

namespace {

using KiteSDK::DataModel;

constexpr double kFrame = 1.0 / 60.0;

class DuelInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::Set(1080, 1920);
    engine::Random::InitState(5);
    world = std::make_unique<engine::World>();
    game = BuildGame(*world, GameOptions{std::string(COURTDASH_SOURCE_DIR) + "/content"});
    ASSERT_NE(game.runner, nullptr);
  }
  void TearDown() override {
    world.reset();
    engine::Input::Reset();
  }
  void Frame(const std::function<void()>& feed = {}) {
    engine::Input::BeginFrame();
    if (feed) feed();
    world->Frame(kFrame);
  }
  bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      if (each) each();
      Frame(NextTouch());
    }
    return done();
  }
  // Scripted touches, one pointer event per frame.
  std::function<void()> NextTouch() {
    if (pending.empty()) return {};
    std::function<void()> f = pending.front();
    pending.erase(pending.begin());
    return f;
  }
  void Swipe(SwipeDir dir) {
    const float to = dir == SwipeDir::Right ? 820.0f : 260.0f;
    pending.push_back([] { engine::Input::PointerDown(0, {540.0f, 700.0f}); });
    pending.push_back([to] { engine::Input::PointerMove(0, {to, 700.0f}); });
    pending.push_back([to] { engine::Input::PointerUp(0, {to, 700.0f}); });
  }

  /// Through the splash and the first touch, power `power`, then to the finish line: the duel
  /// is running when this returns.
  void ToTheDuel(int power) {
    ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GameStates::BeforeStart; }, 6.0));
    levelBefore = DataModel::CurrentLevel().Value();
    goldBefore = DataModel::GoldCount().Value();
    pending.push_back([] { engine::Input::PointerDown(0, {540.0f, 700.0f}); });
    pending.push_back([] { engine::Input::PointerUp(0, {540.0f, 700.0f}); });
    ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GameStates::Play; }, 1.0));
    CharController& r = *game.runner;
    r.AddPower(power - r.totalPowerAmount, false);
    // The last stretch before the finish line is clear of pickups on every level.
    r.distanceOnPathTravelled = r.bezierPath->length() - 20.0f;
    ASSERT_TRUE(RunUntil([&] { return r.runEnded; }, 5.0));
    duel = r.GetComponent<EndGameController>();
    group = r.hoopController.Get();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(duel->isActive);
    step = r.powerStepCounter;
  }
  /// The first defender still standing ahead of the runner, or null.
  EndGameEnemyMovePlayer* NextDefender() const {
    const float at = game.runner->charTransform->position().z;
    for (auto& ref : group->enemys) {
      EndGameEnemyMovePlayer* e = ref.Get();
      if (e && !e->m_Defender->currentRagdoll && e->childObj->position().z > at - 0.5f) return e;
    }
    return nullptr;
  }
  /// Every frame: swipe toward the side `answer` picks for the next defender, once per defender.
  std::function<void()> Answer(std::function<SwipeDir(SwipeDir)> answer) {
    return [this, answer] {
      if (!pending.empty() || !duel->isActive) return;
      EndGameEnemyMovePlayer* next = NextDefender();
      if (!next) return;
      const SwipeDir wanted = answer(next->m_Defender->defenderDir);
      if (duel->swipeDir != wanted) Swipe(wanted);
    };
  }
  /// Counts the hits: the bar loses a tenth at once.
  std::function<void()> CountHits(std::function<void()> inner) {
    return [this, inner] {
      if (lastBar >= 0.0f && lastBar - duel->imgFillAmount > 0.05f && duel->imgFillAmount > 0.0f) ++hits;
      lastBar = duel->imgFillAmount;
      if (inner) inner();
    };
  }
  int ResultsRecorded() const { return DataModel::CurrentLevel().Value() - levelBefore; }

  testsupport::TempStore store;
  std::unique_ptr<engine::World> world;
  GameScene game;
  std::vector<std::function<void()>> pending;
  EndGameController* duel = nullptr;
  EndGameHoopController* group = nullptr;
  int step = -1, levelBefore = 0, goldBefore = 0, hits = 0;
  float lastBar = -1.0f;
};

TEST_F(DuelInGame, DodgingEveryDefenderReachesTheStepsHoopDunksAndPaysItsGold) {
  ToTheDuel(50);
  ASSERT_EQ(step, 2) << "power 50 is step 2";
  EXPECT_EQ(group->m_Animator->currentStateName(), "X5");
  const auto away = [](SwipeDir from) { return from == SwipeDir::Left ? SwipeDir::Right : SwipeDir::Left; };
  ASSERT_TRUE(RunUntil([] { return GameManager::gameState != GameStates::Play; }, 12.0, CountHits(Answer(away))));
  EXPECT_EQ(GameManager::gameState, GameStates::Success);
  EXPECT_EQ(hits, 0) << "every defender was answered toward the other side";
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(group->enemys[static_cast<std::size_t>(i)]->m_Defender->currentRagdoll)
        << "defender " << i + 1 << " met";
  EXPECT_EQ(game.runner->hoopC.Get(), group->hoops[4].Get()) << "the run ended at the X5 hoop";
  EXPECT_GT(duel->imgFillAmount, 0.0f) << "the dunk, not the bar, ended the duel";
  const int gold = duel->GetCurrentPointLine();
  EXPECT_EQ(gold, 150);
  // The result screen books it once the level end comes, 2 s later.
  ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GameStates::BeforeStart; }, 20.0));
  EXPECT_EQ(ResultsRecorded(), 1);
  EXPECT_EQ(DataModel::GoldCount().Value(), goldBefore + gold);

  // The next level waits with the group closed again: every hoop back, every defender up.
  EndGameHoopController* next = game.levelManager->GetCurrentLevelController()->endgameX.Get();
  ASSERT_NE(next, nullptr);
  Frame();
  EXPECT_EQ(next->m_Animator->currentStateName(), "Idle");
  for (auto& h : next->hoops) EXPECT_TRUE(h->gameObject().activeSelf());
  for (auto& e : next->enemys) {
    EXPECT_FALSE(e->m_Defender->currentRagdoll);
    EXPECT_FALSE(e->isMoving);
  }
}

TEST_F(DuelInGame, AnsweringEveryDefenderTheWrongWayEmptiesTheBarAndStillWins) {
  ToTheDuel(50);
  ASSERT_EQ(step, 2);
  const auto toward = [](SwipeDir from) { return from; };
  ASSERT_TRUE(RunUntil([] { return GameManager::gameState != GameStates::Play; }, 12.0, CountHits(Answer(toward))));
  EXPECT_EQ(GameManager::gameState, GameStates::Success) << "an empty bar wins the level too";
  EXPECT_GE(hits, 2);
  EXPECT_FALSE(duel->isActive);
  EXPECT_FLOAT_EQ(duel->imgFillAmount, 0.0f);
  EXPECT_EQ(game.runner->hoopC.Get(), nullptr) << "no hoop was reached";
  const float stopped = duel->distanceOnPathTravelled;
  EXPECT_LT(stopped, endgame_prefab::StationDistance(4) - 3.0f) << "it fell before the X5 hoop";
  const int gold = duel->GetCurrentPointLine();
  EXPECT_EQ(gold, 30 * std::max(1, static_cast<int>(stopped / 10.0f)));
  for (auto& e : group->enemys)
    EXPECT_TRUE(e->m_Defender->currentRagdoll) << "the duel's end knocks every defender over";
  ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GameStates::BeforeStart; }, 20.0));
  EXPECT_EQ(ResultsRecorded(), 1) << "one result for the drain's end and its completion";
  EXPECT_EQ(DataModel::GoldCount().Value(), goldBefore + gold);
}

}  // namespace
