// The end-game hoop group as the prefab builds it: the multiplier states, the door, the stations'
// hoops and defenders.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/endgame/EndGameEnemyMovePlayer.h"
#include "game/endgame/EndGameHoopController.h"
#include "game/endgame/EndgameDefender.h"
#include "game/track/HoopController.h"
#include "scene/endgame/EndGameAnimations.h"
#include "tests/game/endgame/DuelFixture.h"
#include "tests/game/endgame/EndGameContent.h"

namespace {

using endgame_prefab::kStationCount;

// Fixture with one freshly built hoop group in the base fixture's world, reset and with its
// defenders initialised, so a test begins from the state a level load leaves.
class HoopGroup : public endgametest::DuelFixture {
 protected:
  // The base SetUp runs first because Build puts the prefab into the world it prepares. A group
  // that is not found is a fatal failure here, and gtest then skips the test body, so the tests
  // use group without checking it.
  void SetUp() override {
    DuelFixture::SetUp();
    root = endgametest::Prefabs().Build("EndGameHoop", world, nullptr);
    group = root->GetComponent<EndGameHoopController>();
    ASSERT_NE(group, nullptr);
    Frame();
    group->ResetComponent();
    for (auto& e : group->enemys) e->OnLevelInit();
    Frame();
  }
  // Takes a zero-based index, while the failure messages and state names count from one:
  // StationHoop(4) is station 5, "X5". The index is not range-checked, so keep k below
  // kStationCount.
  engine::GameObject& StationHoop(int k) const { return group->hoops[static_cast<std::size_t>(k)]->gameObject(); }
  std::string GroupState() const { return group->m_Animator->currentStateName(); }
  // Returns the first collider marked as a trigger, skipping solid ones, or null when the object
  // has none.
  static engine::Collider* Trigger(engine::GameObject& g) {
    for (engine::Collider* c : g.GetComponents<engine::Collider>())
      if (c->isTrigger()) return c;
    return nullptr;
  }

  engine::GameObject* root = nullptr;
  EndGameHoopController* group = nullptr;
};

// The last station has no defender, so enemys is one shorter than hoops and index i means the same
// station in both lists.
TEST_F(HoopGroup, HasNineStationsOfHoopsAndOneDefenderFewer) {
  ASSERT_EQ(group->hoops.size(), static_cast<std::size_t>(kStationCount));
  ASSERT_EQ(group->enemys.size(), static_cast<std::size_t>(kStationCount - 1));
  for (int k = 0; k < kStationCount; ++k) {
    HoopController* hoop = group->hoops[static_cast<std::size_t>(k)].Get();
    ASSERT_NE(hoop, nullptr);
    EXPECT_TRUE(hoop->isEndGame);
    EXPECT_EQ(hoop->currentRivalLevel, HoopLevel::ROOKIE) << "any power step dunks the hoop it reaches";
    // Compares world z with the station's distance, which works because the fixture leaves the
    // group's root where it was built.
    EXPECT_NEAR(hoop->transform().position().z, endgame_prefab::StationDistance(k), 1e-4f);
  }
  // Stops one short of kStationCount, as enemys has no entry for the last station.
  for (int i = 0; i + 1 < kStationCount; ++i) {
    EndGameEnemyMovePlayer* mover = group->enemys[static_cast<std::size_t>(i)].Get();
    ASSERT_NE(mover, nullptr) << "station " << i;
    // Hoop and mover are siblings under the station's object, so whatever moves a station carries
    // both.
    EXPECT_EQ(mover->transform().parent(), StationHoop(i).transform().parent()) << "the mover of station " << i;
    EXPECT_EQ(mover->m_Defender->defenderDir, i % 2 == 0 ? SwipeDir::Left : SwipeDir::Right) << "sides alternate";
  }
}

struct StateCase {
  int counter;
  const char* state;  // the group's state afterwards
};

class OpenStates : public HoopGroup, public ::testing::WithParamInterface<StateCase> {};

// Counter n plays "X" followed by n + 1, so 4 gives "X5". Counters outside 0 to 8 leave the group
// in Idle but still open the door.
TEST_P(OpenStates, OpenTheDoorAndPlayTheMultiplierOfTheCounter) {
  group->OpenState(GetParam().counter);
  Frame();
  EXPECT_EQ(GroupState(), GetParam().state);
  EXPECT_EQ(group->doorAnimator->currentStateName(), "Open") << "the door opens for every counter";
}

// Covers both ends of the valid range, 0 and 8, and the first value beyond each, -1 and 9.
INSTANTIATE_TEST_SUITE_P(EndGame, OpenStates,
                         ::testing::Values(StateCase{0, "X1"}, StateCase{2, "X3"}, StateCase{4, "X5"},
                                           StateCase{6, "X7"}, StateCase{8, "X9"}, StateCase{9, "Idle"},
                                           StateCase{-1, "Idle"}),
                         [](const auto& info) {
                           // Adding one keeps each name valid and distinct: -1 becomes Counter0
                           // and 9 becomes Counter10.
                           return "Counter" + std::to_string(info.param.counter + 1);  // no minus sign in names
                         });

TEST_F(HoopGroup, AMultiplierStateClearsTheHoopsBeforeItsStationAndResetBringsThemBack) {
  group->OpenState(4);  // power step 2: the run ends at station 5 ("X5")
  // Gives the multiplier state a second to play, since hoops and signs are checked in the pose it
  // ends in.
  Run(1.0);
  for (int k = 0; k < kStationCount; ++k) {
    // With counter 4 the indices 0 to 3 are cleared and 4 to 8 stay, so the target hoop itself
    // remains.
    EXPECT_EQ(StationHoop(k).activeSelf(), k >= 4) << "station " << k + 1;
    if (k >= 4) {
      EXPECT_TRUE(Trigger(StationHoop(k))->enabled()) << "nothing but the runner sets off station " << k + 1;
    }
  }
  for (int k = 0; k < kStationCount; ++k) {
    engine::Transform* sign = StationHoop(k).transform().parent()->Find("Sign");
    ASSERT_NE(sign, nullptr);
    // Three outcomes by index: signs before the target shrink to nothing, the target's takes its
    // special scale, and later ones keep their normal size.
    const float expected = k < 4 ? 0.0f : k == 4 ? endgame_prefab::kTargetSignScale : 1.0f;
    EXPECT_NEAR(sign->localScale().x, expected, 1e-3f) << "the sign of station " << k + 1;
  }
  for (auto& e : group->enemys) EXPECT_FALSE(e->isMoving) << "opening the group wakes no defender";

  // The reset has to undo what the state did to the hoops, so activity and local height are both
  // checked after a single frame.
  group->ResetComponent();
  Frame();
  EXPECT_EQ(GroupState(), "Idle");
  EXPECT_EQ(group->doorAnimator->currentStateName(), "Idle");
  for (int k = 0; k < kStationCount; ++k) {
    EXPECT_TRUE(StationHoop(k).activeSelf()) << "station " << k + 1;
    EXPECT_NEAR(StationHoop(k).transform().localPosition().y, 0.0f, 1e-4f);
  }
}

TEST_F(HoopGroup, RagdollingStopsEveryDefenderAndOpeningReArmsThem) {
  // Sets one defender running first, so the loop below covers a moving defender as well as waiting
  // ones.
  group->enemys[0]->MoveTowardsChar();
  group->RagdollEnemys();
  for (auto& e : group->enemys) {
    EXPECT_FALSE(e->isMoving);
    EXPECT_FALSE(e->m_Collider->enabled()) << "a stopped defender no longer wakes";
    EXPECT_TRUE(e->m_Defender->currentRagdoll);
    EXPECT_FALSE(e->childAnimator->enabled());
    // Non-kinematic bodies are driven by physics, and the animator is off so that it does not
    // fight them for the pose.
    for (auto& b : e->m_Defender->bodyParts) EXPECT_FALSE(b->isKinematic());
  }
  // No frame runs between this call and the checks, so OpenState must re-arm everything itself
  // instead of leaving it to a later update.
  group->OpenState(8);
  for (auto& e : group->enemys) {
    EXPECT_FALSE(e->isMoving);
    EXPECT_TRUE(e->m_Collider->enabled());
    EXPECT_FALSE(e->m_Defender->currentRagdoll);
    EXPECT_TRUE(e->childAnimator->enabled());
    // The child has to be back at its mover's own z, or the defender would start the next duel
    // away from its post.
    EXPECT_EQ(e->childObj->localPosition().z, 0.0f);
    for (auto& b : e->m_Defender->bodyParts) EXPECT_TRUE(b->isKinematic());
  }
  for (int k = 0; k < kStationCount; ++k) {
    engine::Collider* t = Trigger(StationHoop(k));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->enabled()) << "every hoop is armed again";
  }
}

TEST_F(HoopGroup, ALevelLoadPutsTheLastDuelsBallAwaySoItWakesNoDefender) {
  // The end of a duel: every defender stopped, its wake trigger off, a dunked ball on the court.
  group->OpenState(8);
  Frame();
  group->RagdollEnemys();
  HoopController& dunked = *group->hoops.back();  // "X9": the last station's hoop
  dunked.OpenConf();
  engine::GameObject* ball = dunked.ball.Get();
  ASSERT_NE(ball, nullptr);
  EndGameEnemyMovePlayer& mover = *group->enemys.back();
  // The collider's centre is local to the mover, so it is converted to world space before the ball
  // is placed there.
  const engine::Vector3 wake = mover.transform().TransformPoint(mover.m_Collider->center());
  ball->transform().SetPosition(wake);
  ball->transform().Teleport();
  Run(1.0);  // the ball comes to rest on the court, inside the last defender's wake volume
  // Guards the final check: if the ball were already inactive here, finding it inactive after the
  // reset would prove nothing.
  ASSERT_TRUE(ball->activeInHierarchy());

  // The next level moves the one group to its own finish and re-arms it.
  root->transform().SetPosition({-2.0f, 0.0f, 150.0f});
  root->transform().Teleport();
  group->ResetComponent();
  // Leaves two seconds in which a leftover ball could set off a trigger; a defender woken by it
  // would show as moving below.
  Run(2.0);
  EXPECT_FALSE(ball->activeSelf()) << "the last duel's ball is put away";
  for (std::size_t i = 0; i < group->enemys.size(); ++i)
    EXPECT_FALSE(group->enemys[i]->isMoving) << "defender " << i + 1 << " waits at its post until the runner comes";
  for (int k = 0; k < kStationCount; ++k) {
    EXPECT_TRUE(Trigger(StationHoop(k))->enabled()) << "nothing set off station " << k + 1;
  }
}

}  // namespace
