// Hoops: the colour index by the runner's step, end-game hoops, the label, the trigger reaction,
// closing after a dunk, and the dunked defender's ragdoll.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/CharController.h"
#include "game/track/EnemyController.h"
#include "game/track/HoopController.h"
#include "tests/game/track/TrackWorld.h"

using tracktest::TrackWorld;

namespace {

// Checks a hoop prefab's behaviour in a fresh world, from its first colours to its ragdoll. A test
// builds the hoop, sets its public fields, and only then calls OnLevelInit, because that call
// reads the level and the end-game flag. The numeric value of the level doubles as the lowest step
// that earns colour index 1 and as the position of its name. Later tests call the trigger, close
// and refresh methods directly and run frames only where time, animation or physics has to act.
struct StepCase {
  HoopLevel level;
  int step;
  int index;
  friend void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "level " << static_cast<int>(c.level) << " step " << c.step;
  }
};

class HoopColour : public ::testing::TestWithParam<StepCase> {};

// One index selects from three colour arrays at once, so gate, back sprite and label must agree. A
// STAR hoop at step 1 is still below its level and takes entry 0 everywhere; at step 2 it takes
// entry 1.
TEST_P(HoopColour, IndexZeroBelowTheHoopLevelOneAtOrAbove) {
  const StepCase& c = GetParam();
  TrackWorld t;
  auto* hoop = t.Build("Hoop")->GetComponent<HoopController>();
  hoop->currentRivalLevel = c.level;
  hoop->OnLevelInit();
  hoop->UpdateHoopLevel(c.step);
  EXPECT_EQ(hoop->currentColorIndex(), c.index);
  const auto i = static_cast<std::size_t>(c.index);
  EXPECT_EQ(hoop->GateBackRend->ResolvedColor("_Color"), hoop->gateColors[i]);
  EXPECT_EQ(hoop->hoopLevelBackSprite->ResolvedColor("_Color"), hoop->backSpriteColors[i]);
  EXPECT_EQ(hoop->m_Defender->m_Text->color, hoop->textColors[i]);
  // The name is looked up by level, not by colour index, so it must be the same on both sides of
  // the threshold.
  EXPECT_EQ(hoop->m_Defender->m_Text->text(), hoop->hoopNames[static_cast<std::size_t>(c.level)])
      << "recolouring keeps the label";
}

// STAR and HALL_OF_FAMER are tried on both sides of their threshold (1 and 2, 3 and 4). ROOKIE at
// step 0 shows that the lowest level is met from the very first step.
INSTANTIATE_TEST_SUITE_P(Table, HoopColour,
                         ::testing::Values(StepCase{HoopLevel::STAR, 0, 0}, StepCase{HoopLevel::STAR, 1, 0},
                                           StepCase{HoopLevel::STAR, 2, 1}, StepCase{HoopLevel::STAR, 4, 1},
                                           StepCase{HoopLevel::ROOKIE, 0, 1}, StepCase{HoopLevel::HALL_OF_FAMER, 3, 0},
                                           StepCase{HoopLevel::HALL_OF_FAMER, 4, 1},
                                           StepCase{HoopLevel::SOPHOMORE, 1, 1}));

TEST(Hoop, TheLabelNamesTheLevelInItsStartColour) {
  // Ordered by the numeric value of the level; the loop below indexes it up to kHoopLevelCount, so
  // a new level needs a new entry here.
  const char* labels[] = {"新秀", "中等", "明星", "超级明星", "名人堂"};
  TrackWorld t;
  for (int level = 0; level < kHoopLevelCount; ++level) {
    auto* hoop = t.Build("Hoop")->GetComponent<HoopController>();
    hoop->currentRivalLevel = static_cast<HoopLevel>(level);
    hoop->OnLevelInit();
    EXPECT_EQ(hoop->m_Defender->m_Text->text(), labels[level]);
    // Before the first UpdateHoopLevel the label takes its colour from the back sprite's array,
    // not from textColors.
    EXPECT_EQ(hoop->m_Defender->m_Text->color, hoop->backSpriteColors[0]);
    EXPECT_FALSE(hoop->ponParent.Get()->activeSelf()) << "decoration only on end-game hoops";
  }
}

// UpdateHoopLevel is never called here, so the colours come from OnLevelInit alone. Levels 0 and 1
// are met by step 1 and give index 1; levels 2 and up give 0.
TEST(Hoop, AnEndGameHoopStartsColouredForStepOne) {
  TrackWorld t;
  for (int level = 0; level < kHoopLevelCount; ++level) {
    auto* hoop = t.Build("Hoop")->GetComponent<HoopController>();
    hoop->isEndGame = true;
    hoop->currentRivalLevel = static_cast<HoopLevel>(level);
    hoop->OnLevelInit();
    EXPECT_EQ(hoop->currentColorIndex(), level <= 1 ? 1 : 0) << "level " << level;
    EXPECT_TRUE(hoop->ponParent.Get()->activeSelf());
  }
}

TEST(Hoop, TheTriggerFiresOnceAndLetsTheLabelFollowTheHips) {
  TrackWorld t;
  t.AddRunner(10);
  auto* hoop = t.Build("Hoop")->GetComponent<HoopController>();
  hoop->OnLevelInit();
  // Unlocked by hand, so that the lock seen after the trigger can only come from the trigger.
  t.runner->isLocked = false;
  hoop->OnTriggerEnter(t.Toucher("Untagged"));  // any object
  EXPECT_FALSE(hoop->HoopTrigger()->enabled());
  EXPECT_TRUE(hoop->m_Defender->followhead);
  EXPECT_TRUE(t.runner->isLocked);
  EXPECT_EQ(t.runner->hoopC.Get(), hoop);
  hoop->OnLevelRefresh();
  EXPECT_TRUE(hoop->HoopTrigger()->enabled());
  EXPECT_FALSE(hoop->m_Defender->followhead);
}

TEST(Hoop, TwoClosesInARowLeaveOnePendingClosingAndTheHoopGoesAfterItsDelay) {
  TrackWorld t;
  auto* hoop = t.Build("Hoop")->GetComponent<HoopController>();
  hoop->OnLevelInit();
  hoop->CloseHoop();
  // Copied before the second close, which puts a new handle into closeRoutine.
  const engine::Coroutine first = hoop->closeRoutine;
  hoop->CloseHoop();
  EXPECT_FALSE(t.world->IsRoutineRunning(first));
  EXPECT_TRUE(t.world->IsRoutineRunning(hoop->closeRoutine));
  t.Frames(30);  // 0.5 s
  EXPECT_TRUE(hoop->gameObject().activeSelf());
  // 45 frames, or 0.75 s, have now passed since the second close, so the delay must end between
  // 0.5 s and 0.75 s.
  t.Frames(15);
  EXPECT_FALSE(hoop->gameObject().activeSelf());
  // Closing a hoop that is off does nothing.
  hoop->CloseHoop();
  EXPECT_FALSE(hoop->closeRoutine);
}

TEST(Hoop, ADunkedDefenderFallsAsARagdollAndStandsAgainAtRefresh) {
  TrackWorld t;
  auto* hoop = t.Build("Hoop")->GetComponent<HoopController>();
  hoop->OnLevelInit();
  EnemyController* d = hoop->m_Defender.Get();
  // The loops over the limbs below would pass without checking anything if the list were empty.
  ASSERT_FALSE(d->bodyParts.empty());
  engine::Transform* hips = d->hipsTransformRef.Get();
  t.Frames(5);
  // Heights are kept as plain floats, while the hips and the label are held by pointer and
  // reference and so show their current place later on.
  const float standing = hips->position().y;
  engine::Transform& label = d->m_Text->transform();
  const float labelStanding = label.position().y;
  hoop->OnTriggerEnter(t.Toucher());  // the jump: the label follows the hips from now on
  hoop->OpenConf();
  EXPECT_TRUE(d->isRagdoll());
  // A running animator would keep writing the limb poses over what physics does to them.
  EXPECT_FALSE(d->m_Animator->enabled());
  // Kinematic bodies ignore gravity, so each limb has to be released for the fall.
  for (const auto& b : d->bodyParts) EXPECT_FALSE(b->isKinematic());
  EXPECT_TRUE(hoop->ball.Get()->activeSelf());
  t.Frames(90);
  EXPECT_LT(hips->position().y, standing - 0.3f) << "the body fell";
  EXPECT_GT(hips->position().y, -0.5f) << "onto the floor, not through it";
  EXPECT_NEAR(label.position().y - hips->position().y, d->hipsTextHeightDifference, 1e-3f) << "the label fell with him";
  EXPECT_LT(label.position().y, labelStanding - 0.3f);
  hoop->OnLevelRefresh();
  EXPECT_FALSE(d->isRagdoll());
  EXPECT_TRUE(d->m_Animator->enabled());
  for (const auto& b : d->bodyParts) EXPECT_TRUE(b->isKinematic());
  EXPECT_FALSE(hoop->ball.Get()->activeSelf());
  t.Frames(5);
  // The hips are posed by the animator again and get a small tolerance; the label has to return to
  // its exact starting height.
  EXPECT_NEAR(hips->position().y, standing, 0.05f);
  EXPECT_FLOAT_EQ(label.position().y, labelStanding) << "and is back over his head";
}

TEST(Hoop, AMissedBallDropsFromTheAimPoint) {
  TrackWorld t;
  auto* hoop = t.Build("Hoop")->GetComponent<HoopController>();
  hoop->OnLevelInit();
  hoop->OpenFailBall();
  engine::GameObject* ball = hoop->ball.Get();
  ASSERT_TRUE(ball->activeSelf());
  // Compared before any frame runs, since gravity moves the ball from the first physics step on.
  EXPECT_EQ(ball->transform().position(), hoop->hitLoc->position());
  const float y = ball->transform().position().y;
  t.Frames(20);
  EXPECT_LT(ball->transform().position().y, y);
}

}  // namespace
