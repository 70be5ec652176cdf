// The runner in the whole game (the builder the program uses, level content from content/levels):
// the first touch after the splash, hoops recoloured by the step, a level run to the finish and
// its end game, and the runner's state when the next level is loaded.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/endgame/EndGameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelManager.h"
#include "game/runner/CharController.h"
#include "game/track/HoopController.h"
#include "scene/level/GameBuilder.h"
#include "sdk/data/DataModel.h"
#include "tests/support/TempStore.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class RunnerInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::Set(1080, 1920);
    engine::Random::InitState(11);
    world = std::make_unique<engine::World>();
    game = BuildGame(*world, GameOptions{std::string(COURTDASH_SOURCE_DIR) + "/content"});
    ASSERT_NE(game.runner, nullptr);
  }
  void TearDown() override {
    world.reset();
    engine::Input::Reset();
  }
  void Frame() {
    engine::Input::BeginFrame();
    script.Feed(now - scriptStart + 1e-9);
    now += kFrame;
    world->Frame(kFrame);
  }
  template <class Pred>
  bool RunUntil(Pred pred, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (pred()) return true;
      Frame();
    }
    return pred();
  }
  void Touches(const std::string& text) {
    script = engine::TouchScript::Parse(text, "game touches");
    scriptStart = now;
  }
  /// Through the splash to the start screen of the current level.
  void ToStartScreen() {
    ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GameStates::BeforeStart; }, 6.0));
  }
  void FirstTouch() {
    Touches("0 540 700 down\n0.05 540 700 up\n");
    ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GameStates::Play; }, 1.0));
  }
  LevelController* Level() const { return game.levelManager->GetCurrentLevelController(); }

  testsupport::TempStore store;
  std::unique_ptr<engine::World> world;
  GameScene game;
  engine::TouchScript script;
  double now = 0.0, scriptStart = 0.0;
};

TEST_F(RunnerInGame, WaitsOnTheStartScreenAtTheStartOfTheTrackUntilTheFirstTouch) {
  ToStartScreen();
  CharController& r = *game.runner;
  EXPECT_TRUE(r.isLocked);
  EXPECT_EQ(r.bezierPath, Level()->m_Path);
  const engine::Vector3 start = Level()->m_Path->GetPointAtDistance(0.0f);
  EXPECT_NEAR((r.transform().position() - start).Magnitude(), 0.0f, 1e-3f);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FLOAT_EQ(r.distanceOnPathTravelled, 0.0f);
  FirstTouch();
  EXPECT_FALSE(r.isLocked);
  EXPECT_EQ(r.totalPowerAmount, 10);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_GT(r.distanceOnPathTravelled, 8.0f);
}

TEST_F(RunnerInGame, HoopsRecolourWhenThePowerStepChanges) {
  ToStartScreen();
  FirstTouch();
  CharController& r = *game.runner;
  const auto& hoops = Level()->GetCurrentLevelHoops();
  ASSERT_FALSE(hoops.empty());
  for (int power : {20, 40, 70, 100}) {
    r.AddPower(power - r.totalPowerAmount, false);
    // A step change during a model switch is held until the switch ends, and recolours then.
    ASSERT_TRUE(RunUntil([&] { return r.turnCompleted; }, 3.0));
    for (const auto& ref : hoops) {
      HoopController* h = ref.Get();
      ASSERT_NE(h, nullptr);
      EXPECT_EQ(h->currentColorIndex(), h->ColorIndexFor(r.powerStepCounter))
          << "power " << power << ", hoop level " << static_cast<int>(h->currentRivalLevel);
    }
  }
}

TEST_F(RunnerInGame, ALevelRunsToTheFinishIntoTheEndGameAndTheNextLevelStartsClean) {
  ToStartScreen();
  const int level = KiteSDK::DataModel::CurrentLevel().Value();
  FirstTouch();
  CharController& r = *game.runner;
  // Straight ahead, no steering: whatever the level gives, the run reaches its end.
  ASSERT_TRUE(RunUntil([&] { return r.runEnded || GameManager::gameState != GameStates::Play; }, 90.0));
  if (GameManager::gameState == GameStates::Play) {
    const float expected = 16.45f + 20.0f * static_cast<float>(r.powerStepCounter);
    EXPECT_FLOAT_EQ(r.endGameMaxDist, expected);
    auto* duel = r.GetComponent<EndGameController>();
    EXPECT_TRUE(duel->isActive);
    EXPECT_FLOAT_EQ(duel->totalDist, expected);
    ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GameStates::Success; }, 60.0));
    // The duel ends at the runner's end-game hoop with a dunk, or on the floor when the bar ran out.
    for (int i = 0; i < 60; ++i) Frame();
    const std::string ending = r.GetCurrentAnimator()->currentStateName();
    EXPECT_TRUE(ending == "Victory" || ending == "Fall") << ending;
  }
  // Won or lost, the level counter moved on and the next level is loaded.
  EXPECT_EQ(KiteSDK::DataModel::CurrentLevel().Value(), level + 1);
  ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GameStates::BeforeStart; }, 20.0));
  EXPECT_TRUE(r.isLocked);
  EXPECT_FALSE(r.gameOver);
  EXPECT_FALSE(r.runEnded);
  EXPECT_EQ(r.totalPowerAmount, 0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(r.bezierPath, Level()->m_Path);
  EXPECT_NEAR((r.transform().position() - Level()->m_Path->GetPointAtDistance(0.0f)).Magnitude(), 0.0f, 1e-3f);
  EXPECT_EQ(r.GetCurrentAnimator(), r.chars[0].Get()->GetComponent<engine::Animator>());
}

}  // namespace
