// Choice gates and quiz gates: colouring by level and switch, placement, labels, the slow motion
// of a choice gate's question, and that only the first gate touched counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/loop/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/CharController.h"
#include "game/track/CPIGateCollision.h"
#include "game/track/CPIGateController.h"
#include "game/track/GateCollisionController.h"
#include "game/track/GateController.h"
#include "scene/track/QuizContent.h"
#include "scene/track/TrackParameters.h"
#include "sdk/data/DataModel.h"
#include "tests/game/track/TrackWorld.h"

using KiteSDK::DataModel;
using tracktest::TrackWorld;

namespace {

// The start level is a float while the current level is an int, and the table has a row that
// depends on this difference.
struct ColourCase {
  const char* name;
  int isDoorColored;
  float doorColorStartLevel;
  int currentLevel;
  bool coloured;
  friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};

class ChoiceGateColouring : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ChoiceGateColouring, FramesPanelsAndOutlineFollowTheLevelAndTheSwitch) {
  const ColourCase& c = GetParam();
  TrackWorld t;
  // The three settings have to be in place before OnLevelInit, since the gate's materials are
  // checked right after that call without a frame in between.
  DataModel::IsDoorColored().SetValue(c.isDoorColored);
  DataModel::DoorColorStartLevel().SetValue(c.doorColorStartLevel);
  DataModel::CurrentLevel().SetValue(c.currentLevel);
  auto* gate = t.Build("ChoiceGate")->GetComponent<CPIGateController>();
  gate->OnLevelInit();
  if (c.coloured) {
    EXPECT_EQ(gate->greenGateR->sharedMaterial(), gate->green);
    EXPECT_EQ(gate->redGateR->sharedMaterial(), gate->red);
    EXPECT_EQ(gate->greenBG->sharedMaterial(), gate->innerGreen);
    EXPECT_EQ(gate->redBg->sharedMaterial(), gate->innerRed);
    EXPECT_EQ(gate->textOuterMat->GetColor("_OutlineColor"), CPIGateController::kColoredOutline);
  } else {
    EXPECT_EQ(gate->greenGateR->sharedMaterial(), gate->gray);
    EXPECT_EQ(gate->redGateR->sharedMaterial(), gate->gray);
    EXPECT_EQ(gate->greenBG->sharedMaterial(), gate->innerGray);
    EXPECT_EQ(gate->redBg->sharedMaterial(), gate->innerGray);
    EXPECT_EQ(gate->textOuterMat->GetColor("_OutlineColor"), CPIGateController::kGrayOutline);
  }
}

// The rows fit one rule: coloured if the switch is exactly 1 or the current level is below the
// start level. With start level 3, level 2 is coloured and level 3 is grey. With 3.5, level 3 is
// still coloured, whereas cutting the start level down to 3 would make it grey. The last row uses
// level 0 and start level 0, so the level cannot colour the gate and a switch value of 2 has to
// count as off.
INSTANTIATE_TEST_SUITE_P(Table, ChoiceGateColouring,
                         ::testing::Values(ColourCase{"SwitchOffBelowStartLevelIsColoured", 0, 3.0f, 2, true},
                                           ColourCase{"SwitchOffAtStartLevelIsGrey", 0, 3.0f, 3, false},
                                           ColourCase{"SwitchOffAboveStartLevelIsGrey", 0, 3.0f, 7, false},
                                           ColourCase{"SwitchOnIsColouredOnAnyLevel", 1, 3.0f, 12, true},
                                           ColourCase{"FractionalStartLevelComparesAsFloats", 0, 3.5f, 3, true},
                                           ColourCase{"SwitchOtherThanOneCountsAsOff", 2, 0.0f, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChoiceGate, PlacesTheGreenGateOnEitherSideWithTheRedOppositeAndSignsAbove) {
  TrackWorld t;
  // The side is drawn anew at each OnLevelInit, so both must turn up over the loop. If the sides
  // are equally likely, 40 draws miss one of them with a chance of 2 in 2 to the 40th, about 2 in
  // a million million, so a failure here points to the draw and not to bad luck.
  bool sawLeft = false, sawRight = false;
  auto* gate = t.Build("ChoiceGate")->GetComponent<CPIGateController>();
  for (int i = 0; i < 40; ++i) {
    gate->OnLevelInit();
    const engine::Vector3 g = gate->greenGate->transform().localPosition();
    const engine::Vector3 r = gate->redGate->transform().localPosition();
    // Only the distance from the middle is fixed, so the sign is dropped here. The checks below
    // then tie the red gate and both signs to the side that the green gate took in this round.
    ASSERT_FLOAT_EQ(std::abs(g.x), CPIGateController::kGateX);
    EXPECT_FLOAT_EQ(r.x, -g.x);
    EXPECT_FLOAT_EQ(g.y, CPIGateController::kGateY);
    EXPECT_EQ(gate->greenGateSpriteR->transform().localPosition(),
              (engine::Vector3{g.x, CPIGateController::kSignY, CPIGateController::kSignZ}));
    EXPECT_EQ(gate->redGateSpriteR->transform().localPosition(),
              (engine::Vector3{-g.x, CPIGateController::kSignY, CPIGateController::kSignZ}));
    (g.x > 0 ? sawRight : sawLeft) = true;
  }
  EXPECT_TRUE(sawLeft && sawRight) << "both sides in 40 draws";
}

TEST(ChoiceGate, WritesItsLabelsAndHidesBothHoldersWhenTheRedNameIsBlank) {
  TrackWorld t;
  auto* gate = t.Build("ChoiceGate")->GetComponent<CPIGateController>();
  gate->greenGateName = "传球";
  gate->redGateName = "独吞";
  gate->OnLevelInit();
  EXPECT_EQ(gate->greenGateText->text(), "传球");
  EXPECT_EQ(gate->redGateText->text(), "独吞");
  // The holder is taken as the first child of the gate's frame, so this depends on the order of
  // children in the prefab.
  auto holder = [](engine::MeshRenderer* frame) { return frame->transform().GetChild(0)->gameObject().activeSelf(); };
  EXPECT_TRUE(holder(gate->greenGateR.Get()));
  EXPECT_TRUE(holder(gate->redGateR.Get()));
  // A space and a tab count as blank, so the gate must look for visible characters and not just
  // for an empty string. The green name is still set at this point, which shows that the red name
  // alone decides for both holders.
  gate->redGateName = " \t";
  // Applies the new name without another level start, and asks for the gates to be shown, so the
  // holders stay hidden in spite of the argument.
  gate->SetGateStatus(true);
  EXPECT_FALSE(holder(gate->greenGateR.Get())) << "a blank red name hides the green holder too";
  EXPECT_FALSE(holder(gate->redGateR.Get()));
}

// The choice gate's slow motion runs in game time on a fixed frame clock.
class SlowMotion : public ::testing::Test {
 protected:
  // Time scale and physics step are static and survive the world of a test, so each test begins
  // from the normal values whatever ran before it.
  void SetUp() override {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(0.02f);
  }
  // Runs even when an assertion has ended the test in the middle of a slow motion, so tests
  // outside this fixture do not inherit a slowed clock.
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(0.02f);
  }
};

TEST_F(SlowMotion, SwitchedOnItEasesToAQuarterAndBackToNormalSpeed) {
  TrackWorld t;
  DataModel::IsGateQuestionSlowMode().SetValue(1);
  auto* gate = t.Build("ChoiceGate")->GetComponent<CPIGateController>();
  gate->OnLevelInit();
  gate->OnTriggerEnter(t.Toucher("Untagged"));  // the entry reacts to anything
  EXPECT_FALSE(gate->EntryTrigger()->enabled());
  float lowest = 1.0f, lowestStep = 1.0f;
  // A negative untilSlow means that no slowed frame has been seen yet. It also makes the check
  // against 0.55 fail if the time scale never drops.
  double untilSlow = -1, seconds = 0;
  // The limit of 360 frames, 6 seconds, keeps a sequence that never ends from hanging the test;
  // the check on IsSlowing after the loop then reports it.
  for (int i = 0; i < 60 * 6 && gate->IsSlowing(); ++i) {
    t.Frame();
    // Adds the full frame length however slow the game time is, so seconds measures unscaled time.
    // It is raised before the comparison, so untilSlow is the end of the first slowed frame; 0.55
    // s corresponds to 33 frames.
    seconds += tracktest::kFrame;
    if (engine::Time::timeScale() < 1.0f && untilSlow < 0) untilSlow = seconds;
    lowest = std::min(lowest, engine::Time::timeScale());
    lowestStep = std::min(lowestStep, engine::Time::fixedDeltaTime());
  }
  EXPECT_FALSE(gate->IsSlowing()) << "the sequence ends";
  EXPECT_GE(untilSlow, 0.55) << "nothing changes during the first 0.55 s";
  EXPECT_FLOAT_EQ(lowest, 0.25f);
  // The physics step shrinks by the same factor as the time scale, 0.02 * 0.25 = 0.005, which
  // keeps the number of physics steps per unscaled second the same during the slow motion.
  EXPECT_FLOAT_EQ(lowestStep, 0.005f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(SlowMotion, SwitchedOffTheTimeScaleIsNeverTouched) {
  // Off is tested with 0 and with 2, because only the value 1 turns the slow motion on.
  for (int mode : {0, 2}) {
    TrackWorld t;
    DataModel::IsGateQuestionSlowMode().SetValue(mode);
    auto* gate = t.Build("ChoiceGate")->GetComponent<CPIGateController>();
    gate->OnLevelInit();
    gate->OnTriggerEnter(t.Toucher());
    // These 180 frames are 3 seconds, well beyond the 0.55 s after which a slow motion would start
    // to show. Assertions are used so that the first wrong frame ends the test instead of filling
    // the output.
    for (int i = 0; i < 60 * 3; ++i) {
      t.Frame();
      ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "mode " << mode;
      ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f) << "mode " << mode;
    }
    EXPECT_FALSE(gate->IsSlowing());
  }
}

TEST_F(SlowMotion, ALevelStartAfterAnInterruptedSequenceRunsAtNormalSpeed) {
  TrackWorld t;
  // The runner is needed because its OnLevelInit is what has to bring the time scale and physics
  // step back to normal further down.
  t.AddRunner(10);
  DataModel::IsGateQuestionSlowMode().SetValue(1);
  auto* gate = t.Build("ChoiceGate")->GetComponent<CPIGateController>();
  gate->OnLevelInit();
  gate->OnTriggerEnter(t.Toucher());
  // 50 frames are about 0.83 s, past the 0.55 s at the start in which nothing changes. The
  // assertion after it makes sure that there really is a slow motion to interrupt.
  t.Frames(50);  // into the first stage
  ASSERT_LT(engine::Time::timeScale(), 1.0f);
  // The level ends mid-sequence: its objects are switched off, which ends their routines.
  gate->OnLevelRefresh();
  gate->gameObject().SetActive(false);
  t.runner->OnLevelInit();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  // Two more seconds of frames give a routine that outlived the switch-off time to change the
  // scale again, which the check right after the level start could not notice.
  t.Frames(120);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "nothing left running slows the next level";
}

TEST(ChoiceGate, RefreshRearmsTheEntryAndShowsTheGatesAgain) {
  TrackWorld t;
  DataModel::IsGateQuestionSlowMode().SetValue(0);
  auto* gate = t.Build("ChoiceGate")->GetComponent<CPIGateController>();
  gate->OnLevelInit();
  gate->OnTriggerEnter(t.Toucher());
  gate->greenGate->OnTriggerEnter(t.Toucher());
  // Confirms that the touch did switch the gate off; without this the checks after the refresh
  // could pass on a gate that had never changed.
  ASSERT_FALSE(gate->greenGate->gameObject().activeSelf());
  gate->OnLevelRefresh();
  EXPECT_TRUE(gate->EntryTrigger()->enabled());
  EXPECT_TRUE(gate->greenGate->gameObject().activeSelf());
  EXPECT_TRUE(gate->redGate->gameObject().activeSelf());
  EXPECT_FALSE(gate->greenGate->collisionConfetti.Get()->activeSelf());
}

// Which gate is touched first, for both kinds of gate pair.
struct FirstGateCase {
  const char* name;
  bool quiz;       // a quiz gate pair, else a choice gate pair
  bool goodFirst;  // the good gate is touched first
  int powerAfter;  // from 20 (step 1)
  friend void PrintTo(const FirstGateCase& c, std::ostream* os) { *os << c.name; }
};

class FirstGate : public ::testing::TestWithParam<FirstGateCase> {};

TEST_P(FirstGate, OnlyTheFirstGateTouchedCounts) {
  const FirstGateCase& c = GetParam();
  TrackWorld t;
  t.AddRunner(20);
  DataModel::IsGateQuestionSlowMode().SetValue(0);
  // Held as the common base class, so that both kinds of pair go through the same steps below and
  // OnTriggerEnter reaches the gate's own version.
  engine::Component* good = nullptr;
  engine::Component* bad = nullptr;
  if (c.quiz) {
    auto* gate = t.Build("QuizGate")->GetComponent<GateController>();
    // A quiz pair gets its amounts here since no quiz is applied: 0 marks the right answer, and -5
    // is both the mark of the wrong one and its price.
    gate->greenGate->powerAmount = 0;
    gate->redGate->powerAmount = -5;
    gate->OnLevelInit();
    good = gate->greenGate.Get();
    bad = gate->redGate.Get();
  } else {
    auto* gate = t.Build("ChoiceGate")->GetComponent<CPIGateController>();
    gate->OnLevelInit();
    good = gate->greenGate.Get();
    bad = gate->redGate.Get();
  }
  engine::Component* first = c.goodFirst ? good : bad;
  engine::Component* second = c.goodFirst ? bad : good;
  first->OnTriggerEnter(t.Toucher());
  EXPECT_EQ(t.runner->totalPowerAmount, c.powerAfter);
  EXPECT_FALSE(good->gameObject().activeSelf());
  EXPECT_FALSE(bad->gameObject().activeSelf());
  // Also when the physics step reports both contacts at once.
  second->OnTriggerEnter(t.Toucher());
  EXPECT_EQ(t.runner->totalPowerAmount, c.powerAfter) << "the second gate gave a reaction";
}

// A good gate lifts 20 to 35, where the next step begins, and does so for a quiz amount of 0 too,
// which plain addition would leave at 20. A bad gate takes 5 and leaves 15: in the quiz pair this
// is the -5 set in the test, in the choice pair it is the gate's own penalty, so a change to that
// penalty must be carried over here.
INSTANTIATE_TEST_SUITE_P(Table, FirstGate,
                         ::testing::Values(FirstGateCase{"ChoiceGoodLiftsToTheNextStep", false, true, 35},
                                           FirstGateCase{"ChoiceBadCostsTheQuestionPenalty", false, false, 15},
                                           FirstGateCase{"QuizGoodLiftsToTheNextStep", true, true, 35},
                                           FirstGateCase{"QuizBadCostsItsAmount", true, false, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two kinds of gate filter in opposite places. In a choice gate the entry reacts to anything
// and the gates only to the player; in a quiz gate the entry wants the player and the gates take
// anything. Code shared between them must keep this difference.
TEST(ChoiceGate, GatesReactOnlyToThePlayer) {
  TrackWorld t;
  t.AddRunner(20);
  auto* gate = t.Build("ChoiceGate")->GetComponent<CPIGateController>();
  gate->OnLevelInit();
  gate->redGate->OnTriggerEnter(t.Toucher("Untagged"));
  EXPECT_EQ(t.runner->totalPowerAmount, 20);
  EXPECT_TRUE(gate->redGate->gameObject().activeSelf());
}

TEST(ChoiceGate, TheGoodGateShowsItsConfetti) {
  TrackWorld t;
  t.AddRunner(20);
  auto* gate = t.Build("ChoiceGate")->GetComponent<CPIGateController>();
  gate->OnLevelInit();
  ASSERT_FALSE(gate->greenGate->collisionConfetti.Get()->activeSelf());
  gate->greenGate->OnTriggerEnter(t.Toucher());
  EXPECT_TRUE(gate->greenGate->collisionConfetti.Get()->activeSelf());
}

struct QuizColourCase {
  const char* name;
  int currentLevel;
  bool grey;
  friend void PrintTo(const QuizColourCase& c, std::ostream* os) { *os << c.name; }
};

class QuizGateColouring : public ::testing::TestWithParam<QuizColourCase> {};

TEST_P(QuizGateColouring, GreenAndRedUpToLevelTwoGreyFromThree) {
  const QuizColourCase& c = GetParam();
  TrackWorld t;
  // For quiz gates the level alone is set; the table has no switch or adjustable start level as it
  // has for choice gates.
  DataModel::CurrentLevel().SetValue(c.currentLevel);
  auto* gate = t.Build("QuizGate")->GetComponent<GateController>();
  gate->OnLevelInit();
  // The last renderer in each list is the inner panel with a material of its own, and those before
  // it are the frame. With three entries the loop checks 0 and 1 and back() checks 2. At least two
  // are required, or the loop would be empty and the frame would go unchecked. The red list is
  // indexed by the green one's size, so the two must be equally long.
  ASSERT_GE(gate->greenGateRend.size(), 2u);
  for (std::size_t i = 0; i + 1 < gate->greenGateRend.size(); ++i) {
    EXPECT_EQ(gate->greenGateRend[i]->sharedMaterial(), c.grey ? gate->grayMat : gate->greenMat);
    EXPECT_EQ(gate->redGateRend[i]->sharedMaterial(), c.grey ? gate->grayMat : gate->redMat);
  }
  EXPECT_EQ(gate->greenGateRend.back()->sharedMaterial(), c.grey ? gate->grayInnerMat : gate->greenInnerMat);
  EXPECT_EQ(gate->redGateRend.back()->sharedMaterial(), c.grey ? gate->grayInnerMat : gate->redInnerMat);
  EXPECT_EQ(gate->textOuterMat->GetColor("_OutlineColor"),
            c.grey ? GateController::kGrayOutline : GateController::kColoredOutline);
}

// Levels 2 and 3 stand on either side of the border; 0 and 9 show that the colouring does not
// change again further out.
INSTANTIATE_TEST_SUITE_P(Table, QuizGateColouring,
                         ::testing::Values(QuizColourCase{"LevelZero", 0, false}, QuizColourCase{"LevelTwo", 2, false},
                                           QuizColourCase{"LevelThree", 3, true}, QuizColourCase{"LevelNine", 9, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuizGate, ColourQuestionsShowShirtColoursOthersShowNamesAndFiguresWearThePlayers) {
  TrackWorld t;
  // The expected materials come from the same loaded content that is applied to the gate, so the
  // two sides of each comparison go back to one set of players.
  const QuizContent quiz = QuizContent::Load((std::string(COURTDASH_SOURCE_DIR) + "/content/quiz"));
  // One quiz about colour and one about something else, to cover both kinds of label. What to
  // expect is decided by the entry's type and not by its id, so if color_1 were given another type
  // the test would still pass but no longer cover shirt colours.
  for (const char* id : {"color_1", "height_1"}) {
    auto* root = t.Build("QuizGate");
    // The id is also passed as the record's place, so that an error thrown here names the quiz at
    // fault.
    ApplyTrackParameters(id, *root, nlohmann::json{{"quiz", id}}, quiz);
    auto* gate = root->GetComponent<GateController>();
    gate->OnLevelInit();
    const QuizEntry& q = *quiz.FindQuiz(id);
    const bool colour = q.questionType == QuestionType::Color;
    EXPECT_EQ(gate->greenGate->gateText->text(), colour ? q.greenPlayer->formColor : q.greenPlayer->playerName) << id;
    EXPECT_EQ(gate->redGate->gateText->text(), colour ? q.redPlayer->formColor : q.redPlayer->playerName) << id;
    EXPECT_EQ(gate->greenObject->sharedMaterial(), q.greenPlayer->playerMaterial);
    EXPECT_EQ(gate->redObject->sharedMaterial(), q.redPlayer->playerMaterial);
  }
}

TEST(QuizGate, AGateWithAmountZeroIsARightAnswer) {
  TrackWorld t;
  t.AddRunner(40);  // step 2
  auto* gate = t.Build("QuizGate")->GetComponent<GateController>();
  gate->greenGate->powerAmount = 0;
  gate->redGate->powerAmount = -5;
  gate->OnLevelInit();
  gate->greenGate->OnTriggerEnter(t.Toucher("Untagged"));  // quiz gates react to anything
  EXPECT_EQ(t.runner->totalPowerAmount, 60) << "to the start of step 3, the amount itself is not added";
  EXPECT_TRUE(gate->greenGate->collisionConfetti.Get()->activeSelf());
  EXPECT_FALSE(gate->greenObject->gameObject().activeSelf()) << "the figures go with the gates";
  gate->OnLevelRefresh();
  EXPECT_TRUE(gate->greenObject->gameObject().activeSelf());
  EXPECT_TRUE(gate->greenGate->gameObject().activeSelf());
  // Checked apart from the object, because a gate that is visible again but has its collider
  // switched off could not be touched in the next run.
  EXPECT_TRUE(gate->greenGate->m_Collider->enabled());
}

TEST(QuizGate, TheEntryAsksOnlyForThePlayerAndOnce) {
  TrackWorld t;
  auto* gate = t.Build("QuizGate")->GetComponent<GateController>();
  gate->OnLevelInit();
  // The untagged contact has to come first. Once the player has touched the entry its trigger is
  // off, and an ignored contact could no longer be told from one that was accepted.
  gate->OnTriggerEnter(t.Toucher("Untagged"));
  EXPECT_TRUE(gate->EntryTrigger()->enabled());
  gate->OnTriggerEnter(t.Toucher());
  EXPECT_FALSE(gate->EntryTrigger()->enabled());
}

}  // namespace
