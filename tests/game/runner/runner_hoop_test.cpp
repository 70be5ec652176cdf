// The runner at hoops: a dunk the step allows, a slowed fall on one it does not, the restore of
// time at the next level start, and the jump of each celebration.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/GameManager.h"
#include "game/runner/CharController.h"
#include "game/runner/FailController.h"
#include "game/track/EnemyController.h"
#include "game/track/HoopController.h"
#include "sdk/data/DataModel.h"
#include "tests/game/runner/RunnerWorld.h"

using runnertest::RunnerWorld;

namespace {

// A RunnerWorld with one hoop 20 units down the track, already in play at the given power. The
// hoop's level is set before its OnLevelInit, so the set-up there works with the new level. The
// power is added after the first touch, which leaves the runner at 10, so `power` is the total and
// not an addition.
struct HoopWorld : RunnerWorld {
  HoopController* hoop = nullptr;
  HoopWorld(int power, HoopLevel level) {
    engine::GameObject* g = Place("Hoop", 20.0f);
    hoop = g->GetComponent<HoopController>();
    hoop->currentRivalLevel = level;
    hoop->OnLevelInit();
    StartScreen();
    FirstTouch();
    runner->AddPower(power - 10, false);
  }
};

TEST(RunnerHoop, StepTwoDunksAStarHoopAndRunsOnTenStronger) {
  HoopWorld w(40, HoopLevel::STAR);
  ASSERT_EQ(w.runner->powerStepCounter, 2);
  float minScale = 1.0f;
  ASSERT_TRUE(w.RunUntil(
      [&] {
        // RunUntil calls its condition before each frame and once more at the end, which makes it
        // a place to sample a value that may hold for a few frames.
        minScale = std::min(minScale, engine::Time::timeScale());
        return w.runner->hoopC.Get() != nullptr;
      },
      4.0))
      << "the runner reached the hoop";
  // The landing: the approach flag still holds, the lock is off.
  ASSERT_TRUE(w.RunUntil(
      [&] {
        minScale = std::min(minScale, engine::Time::timeScale());
        return w.runner->justMove && !w.runner->isLocked;
      },
      4.0));
  // The track runs straight along z from the origin, so a world z can be compared directly with a
  // distance on the path.
  EXPECT_NEAR(w.runner->distanceOnPathTravelled, w.runner->charTransform->position().z + 0.5f, 1e-3f)
      << "lands half a unit ahead of the path point under where it came down";
  // 40 from the set-up and 10 for the dunk.
  EXPECT_EQ(w.runner->totalPowerAmount, 50);
  EXPECT_FLOAT_EQ(w.runner->charTransform->localPosition().y, 0.0f);
  // Between the landing and the end of the drop the runner advances twice per step.
  ASSERT_TRUE(w.RunUntil([&] { return !w.runner->justMove; }, 2.0));
  EXPECT_EQ(GameManager::gameState, GameStates::Play);
  EXPECT_FLOAT_EQ(minScale, 1.0f) << "a dunk never slows time";
  EXPECT_EQ(w.ActiveState(), "RUN_Type_1");
  // The jump may turn the model; after the drop, model 2 has to face straight ahead again.
  EXPECT_TRUE(w.runner->chars[2].Get()->transform().localRotation() == engine::Quaternion::identity());
  w.Seconds(1.0);
  EXPECT_FALSE(w.hoop->gameObject().activeSelf()) << "the hoop closes after the dunk";
  const float at = w.runner->distanceOnPathTravelled;
  w.Seconds(1.0);
  // Back at the normal speed of 9 units per second.
  EXPECT_NEAR(w.runner->distanceOnPathTravelled - at, 9.0f, 0.3f);
}

TEST(RunnerHoop, StepOneFallsAtAStarHoopInSlowMotionAndLoses) {
  HoopWorld w(20, HoopLevel::STAR);
  ASSERT_EQ(w.runner->powerStepCounter, 1);
  const int levelBefore = KiteSDK::DataModel::CurrentLevel().Value();
  float minScale = 1.0f, stepAtMin = 0.02f;
  ASSERT_TRUE(w.RunUntil(
      [&] {
        // Both values are taken in the same frame, so the check below compares a matching pair:
        // 0.02 * 0.1 = 0.002.
        if (engine::Time::timeScale() < minScale) {
          minScale = engine::Time::timeScale();
          stepAtMin = engine::Time::fixedDeltaTime();
        }
        return GameManager::gameState == GameStates::Fail;
      },
      12.0));
  EXPECT_NEAR(minScale, 0.1f, 1e-5f) << "the jump plays at a tenth of the speed";
  EXPECT_NEAR(stepAtMin, 0.002f, 1e-6f) << "and the physics step shrinks with it";
  // A lost level moves the counter on as well.
  EXPECT_EQ(KiteSDK::DataModel::CurrentLevel().Value(), levelBefore + 1);
  EXPECT_EQ(w.ActiveState(), "Fall 2");
  EXPECT_EQ(w.runner->totalPowerAmount, 20) << "no dunk bonus";
  // The runner stopped under the hoop and drops back to the floor while time returns.
  const float at = w.runner->distanceOnPathTravelled;
  w.Seconds(1.0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(w.runner->charTransform->localPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(w.runner->distanceOnPathTravelled, at);
}

TEST(RunnerHoop, TheNextLevelStartRestoresTimeEvenMidFall) {
  HoopWorld w(20, HoopLevel::SUPERSTAR);
  // A scale below 0.5 is still on its way from 1 down to 0.1, so the ease is caught in the middle.
  ASSERT_TRUE(w.RunUntil([&] { return engine::Time::timeScale() < 0.5f; }, 6.0)) << "the slow motion began";
  // The level is torn down and the next one starts while the slow motion still eases in.
  w.runner->OnLevelRefresh();
  w.StartScreen();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  float minScale = 1.0f;
  // Two seconds of frames give a leftover of the fall time to show itself, if one had survived the
  // level start.
  for (int i = 0; i < 120; ++i) {
    w.Frame();
    minScale = std::min(minScale, engine::Time::timeScale());
  }
  EXPECT_FLOAT_EQ(minScale, 1.0f) << "nothing of the old fall reaches the new level";
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(w.ActiveState(), "IDLE");
}

// The ground jump of each celebration, and the defender's block that goes with it.
struct JumpCase {
  // The celebration chosen by the player. The table below is not a plain offset: 0 to 3 play
  // Fake_1 to Fake_4, 4 plays Fake_0, 5 plays Fake_5, and 6 has no ground jump.
  int selectedAnim;
  const char* state;  // "" for none
  friend void PrintTo(const JumpCase& c, std::ostream* os) { *os << "SelectedAnim " << c.selectedAnim; }
};

class CelebrationJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(CelebrationJump, PlaysItsJump) {
  const JumpCase& c = GetParam();
  HoopWorld w(40, HoopLevel::ROOKIE);
  KiteSDK::DataModel::SelectedAnim().SetValue(c.selectedAnim);
  // Runs after the setting is written, so a choice the defender makes here is based on this case's
  // value.
  w.hoop->m_Defender->OnLevelInit();
  const std::string before = w.ActiveState();
  // The hit is reported directly and no frame follows, so the checks below see what the call
  // itself changes.
  w.runner->OnHoopHit(w.hoop->transform().position(), w.hoop);
  // Without a jump the runner has to stay in the state it was in before the hit.
  const std::string expected = *c.state ? c.state : before;
  EXPECT_EQ(w.ActiveState(), expected) << "SelectedAnim " << c.selectedAnim;
  engine::Animator* defender = w.hoop->m_Defender->m_Animator.Get();
  ASSERT_NE(defender, nullptr);
  // The two sides must agree: the defender blocks when there is a jump and does not when there is
  // none.
  EXPECT_EQ(defender->currentStateName() == "DefendU", *c.state != '\0');
  // The approach slows to 6 for the case without a jump too.
  EXPECT_FLOAT_EQ(w.runner->speedOnPath, 6.0f);
  EXPECT_TRUE(w.runner->justMove);
}

INSTANTIATE_TEST_SUITE_P(Runner, CelebrationJump,
                         ::testing::Values(JumpCase{0, "Fake_1"}, JumpCase{1, "Fake_2"}, JumpCase{2, "Fake_3"},
                                           JumpCase{3, "Fake_4"}, JumpCase{4, "Fake_0"}, JumpCase{5, "Fake_5"},
                                           JumpCase{6, ""}),
                         [](const auto& info) { return "SelectedAnim" + std::to_string(info.param.selectedAnim); });

}  // namespace

namespace {

// A hit during a model switch must not be swallowed: a runner that locked for the hoop without
// starting its jump would not be released again.
TEST(RunnerHoop, AHoopReachedDuringAModelSwitchStillJumpsAndDunks) {
  HoopWorld w(10, HoopLevel::SOPHOMORE);
  // The runner turns into model 1 just before the hoop.
  ASSERT_TRUE(w.RunUntil([&] { return w.runner->distanceOnPathTravelled > 15.0f; }, 4.0));
  // Starts the switch by hand at about 15 units. The hoop stands at 20, roughly half a second away
  // at 9 units per second, which puts the hit inside the switch.
  w.runner->OnGateHitEnded(true);
  ASSERT_FALSE(w.runner->turnCompleted);
  const double turnStart = w.now;
  ASSERT_TRUE(w.RunUntil([&] { return w.runner->hoopC.Get() != nullptr; }, 2.0));
  ASSERT_LT(w.now - turnStart, 0.55) << "the hoop came before the turn's end";
  // The jump of SelectedAnim 0, started although the model is still changing.
  EXPECT_EQ(w.ActiveState(), "Fake_1");
  ASSERT_TRUE(w.RunUntil([&] { return !w.runner->isLocked && !w.runner->justMove; }, 4.0))
      << "the runner is released after its dunk";
  EXPECT_EQ(w.runner->totalPowerAmount, 25);
  EXPECT_EQ(GameManager::gameState, GameStates::Play);
}

}  // namespace

namespace {

// Plays the same stumble twice, first in a running level and then in a lost one, to show that the
// game state decides how it ends.
TEST(RunnerStumble, TheRunGoesOnAfterAStumbleAndALostRunEndsInAFall) {
  RunnerWorld w;
  w.StartScreen();
  w.FirstTouch();
  w.runner->AddPower(20, false);
  // Waits until the animator belongs to the new model; a stumble started earlier could play on the
  // model that is being replaced.
  w.Seconds(1.0);  // past the model switch
  w.runner->GetFailController()->OnFailHit();
  EXPECT_EQ(w.ActiveState(), "Stumble");
  const float at = w.runner->distanceOnPathTravelled;
  ASSERT_TRUE(w.RunUntil([&] { return w.ActiveState() != "Stumble"; }, 2.0));
  EXPECT_EQ(w.ActiveState(), "WALK_Type_2");
  EXPECT_FALSE(w.runner->isLocked);
  EXPECT_GT(w.runner->distanceOnPathTravelled, at + 5.0f) << "the runner kept running through the stumble";

  w.runner->GetFailController()->OnFailHit();
  // The state changes after the stumble has begun, so the choice between running on and falling
  // has to be made when the stumble ends, not when it starts.
  GameManager::gameState = GameStates::Fail;
  ASSERT_TRUE(w.RunUntil([&] { return w.ActiveState() != "Stumble"; }, 2.0));
  EXPECT_EQ(w.ActiveState(), "Fall") << "a stumble during a lost level ends on the floor";
}

}  // namespace
