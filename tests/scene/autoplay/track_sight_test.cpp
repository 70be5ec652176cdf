// What the bot sees of a level: the game built in-process from a small level, looked at as the
// bot looks at it on the start screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelManager.h"
#include "game/runner/CharController.h"
#include "scene/autoplay/TrackSight.h"
#include "scene/level/GameBuilder.h"
#include "tests/scene/level/TestContent.h"
#include "tests/support/TempStore.h"

namespace {

nlohmann::json Item(const char* type, float x, float z, nlohmann::json extra = nlohmann::json::object()) {
  nlohmann::json item = {{"type", type}, {"position", {x, 0, z}}, {"rotation", {0, 0, 0, 1}}};
  item.update(extra);
  return item;
}

TEST(TrackSight, SeesEveryThingOnTheRoadInOrderWithItsLookAndPlace) {
  TestContent content;
  content.WritePools({{"pools",
                       {{{"type", "Type_1"}, {"prefab", "ChoiceGate"}, {"size", 1}},
                        {{"type", "Type_3"}, {"prefab", "Cone"}, {"size", 1}},
                        {{"type", "Type_5"}, {"prefab", "Ball"}, {"size", 2}},
                        {{"type", "Type_11"}, {"prefab", "Hoop"}, {"size", 1}},
                        {{"type", "Type_12"}, {"prefab", "BadBarbell"}, {"size", 1}}}}});
  // Written out of road order: the sight sorts by the distance along the road.
  nlohmann::json level = TestContent::Level(80.0f);
  level["items"] = nlohmann::json::array(
      {Item("Type_11", 0.0f, 26.0f, {{"hoopLevel", "STAR"}}), Item("Type_5", 1.0f, 10.0f, {{"collectable", "GOOD"}}),
       Item("Type_5", -1.5f, 12.0f, {{"collectable", "BAD"}}), Item("Type_3", 0.5f, 18.0f),
       Item("Type_12", -2.0f, 20.0f), Item("Type_1", 0.0f, 28.0f, {{"params", {{"choice", "shoot_or_foul"}}}})});
  content.WriteLevels(6, level);

  testsupport::TempStore store;
  engine::World world;
  GameScene game = BuildGame(world, GameOptions{content.path().string()});
  world.Frame(1.0 / 60.0);  // start-up loads the first level
  LevelController* loaded = game.levelManager->GetCurrentLevelController();
  ASSERT_NE(loaded, nullptr);

  TrackSight sight;
  sight.Scan(*loaded, game.runner->bezierPath);
  const std::vector<Sighting>& seen = sight.sightings();
  // The level's key is on the road too (at 25, 2 to the right).
  const SightKind want[] = {SightKind::GoodBall, SightKind::BadBall, SightKind::Cone,      SightKind::BadBarbell,
                            SightKind::Key,      SightKind::Hoop,    SightKind::ChoiceGate};
  ASSERT_EQ(seen.size(), std::size(want));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].kind, want[i]) << i;
    if (i > 0) {
      EXPECT_LE(seen[i - 1].s, seen[i].s) << i;
    }
  }
  // Where they stand: along the straight road the distance is z, across it x.
  EXPECT_NEAR(seen[0].s, 10.0f, 0.05f);
  EXPECT_NEAR(seen[0].x, 1.0f, 0.05f);
  EXPECT_NEAR(seen[1].x, -1.5f, 0.05f);
  EXPECT_NEAR(seen[3].x, -2.0f, 0.05f);
  EXPECT_NEAR(seen[4].x, 2.0f, 0.1f);
  EXPECT_EQ(seen[5].hoopLevel, 2);  // the label reads "明星"
  // The gate pair: one gate either side, the labels as written, the green one known by its colour.
  const Sighting& gate = seen[6];
  EXPECT_NEAR(std::fabs(gate.gates[0].x), 2.45f, 0.05f);
  EXPECT_NEAR(gate.gates[0].x, -gate.gates[1].x, 0.05f);
  EXPECT_TRUE(gate.gates[0].green);
  EXPECT_FALSE(gate.gates[1].green);
  ASSERT_TRUE(gate.gates[0].label && gate.gates[1].label);
  EXPECT_EQ(gate.gates[0].label->text(), "投篮 +1");
  EXPECT_EQ(gate.gates[1].label->text(), "犯规 -3");
  for (const Sighting& s : seen) EXPECT_TRUE(TrackSight::Present(s));

  // Passing things leaves them behind, and never walks back.
  EXPECT_EQ(sight.Advance(15.0f, 1.0f), 2u);
  EXPECT_EQ(sight.Advance(5.0f, 1.0f), 2u);
}

TEST(TrackSight, HoopLabelsRankByTheHoopsOwnList) {
  const std::array<std::string, 5> names{"新秀", "中等", "明星", "超级明星", "名人堂"};
  EXPECT_EQ(TrackSight::HoopRank("新秀", names), 0);
  EXPECT_EQ(TrackSight::HoopRank("名人堂", names), 4);
  EXPECT_EQ(TrackSight::HoopRank("明星 ", names), -1);
  EXPECT_EQ(TrackSight::HoopRank("", names), -1);
}

}  // namespace
