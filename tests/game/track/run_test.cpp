// The real runner running down a track through real prefabs: the triggers, tags and sizes of the
// track objects meet the runner's body in the physics step as they will in a level.
#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/CharController.h"
#include "game/track/CPIGateCollision.h"
#include "game/track/CPIGateController.h"
#include "game/track/CollectableHolderController.h"
#include "game/track/ConeController.h"
#include "game/track/HoopController.h"
#include "sdk/data/DataModel.h"
#include "tests/game/track/TrackWorld.h"

using KiteSDK::DataModel;
using tracktest::TrackWorld;

namespace {

class Run : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(0.02f);
  }
  // Frames until the runner is `z` along the track (or 20 s of frames).
  void RunTo(TrackWorld& t, float z) {
    for (int i = 0; i < 60 * 20 && t.runner->distanceOnPathTravelled < z; ++i) t.Frame();
    ASSERT_GE(t.runner->distanceOnPathTravelled, z) << "the runner stopped short";
  }
  // Places a built object at (x, 0, z).
  static void At(engine::GameObject* g, float x, float z) { g->transform().SetPosition({x, 0, z}); }
};

TEST_F(Run, TheRunnerCollectsAGateAnObstacleAndAHoopOnItsWay) {
  TrackWorld t;
  DataModel::IsGateQuestionSlowMode().SetValue(0);
  engine::GameObject* row = t.Build("BallRow");
  At(row, 0, 12);
  engine::GameObject* gateRoot = t.Build("ChoiceGate");
  auto* gate = gateRoot->GetComponent<CPIGateController>();
  engine::GameObject* cone = t.Build("Cone");
  At(cone, 0, 48);
  engine::GameObject* hoop = t.Build("Hoop");
  At(hoop, 0, 70);
  hoop->GetComponent<HoopController>()->currentRivalLevel = HoopLevel::ROOKIE;
  for (engine::GameObject* g : {row, gateRoot, cone, hoop})
    for (LevelItem* item : g->GetComponents<LevelItem>()) item->OnLevelInit();
  // The pair stands so the good gate is straight ahead of the runner, whichever side it took.
  At(gateRoot, -gate->greenGate->transform().position().x, 32);

  t.StartRun(200);
  ASSERT_EQ(t.runner->totalPowerAmount, 10);
  RunTo(t, 12 + 4 * 1.6f + 1);
  EXPECT_EQ(t.runner->totalPowerAmount, 15) << "five balls of +1";
  RunTo(t, 34);
  EXPECT_EQ(t.runner->totalPowerAmount, 35) << "the good gate lifts step 1 to the start of step 2";
  EXPECT_FALSE(gate->redGate->gameObject().activeSelf()) << "and closes the other gate";
  RunTo(t, 50);
  EXPECT_EQ(t.runner->totalPowerAmount, 32) << "the cone costs 3";
  RunTo(t, 85);
  EXPECT_EQ(t.runner->totalPowerAmount, 42) << "a dunk on the rookie hoop adds 10";
  EXPECT_FALSE(hoop->activeSelf()) << "the dunked hoop closes";
}

TEST_F(Run, TheSlowMotionOfAGateEndsAtNormalSpeedWhileTheRunnerRunsOn) {
  TrackWorld t;
  DataModel::IsGateQuestionSlowMode().SetValue(1);
  engine::GameObject* gateRoot = t.Build("ChoiceGate");
  auto* gate = gateRoot->GetComponent<CPIGateController>();
  gate->OnLevelInit();
  At(gateRoot, -gate->greenGate->transform().position().x, 30);
  t.StartRun(200);
  float lowest = 1.0f;
  for (int i = 0; i < 60 * 8; ++i) {
    t.Frame();
    lowest = std::min(lowest, engine::Time::timeScale());
  }
  EXPECT_FLOAT_EQ(lowest, 0.25f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(t.runner->totalPowerAmount, 15);
}

}  // namespace
