/*
 * Checks the level design rules and the power forecast without running the game. One test reads
 * the game's own level folder and expects no design faults; another feeds in tracks of chosen
 * lengths and expects faults for the short and the long one. The parameterised test edits a JSON
 * test level, parses it as a level file would be, and compares the power forecast at each hoop
 * with a worked list. Levels in the last two are built in memory, so a change to the game's
 * content can fail only the first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "scene/level/LevelBuilder.h"
#include "scene/level/LevelDesignCheck.h"
#include "scene/level/LevelFile.h"
#include "tests/scene/level/TestContent.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(LevelDesign, TheGamesOwnLevelsMeetTheirTargets) {
  const LevelContent content = ReadLevelContent(std::filesystem::path(COURTDASH_SOURCE_DIR) / "content" / "levels");
  // Read errors end the test here, and so does a short list on the next line: a folder that gave
  // few or no levels could otherwise come through the design check with no faults.
  ASSERT_TRUE(content.errors.empty()) << Joined(content.errors);
  ASSERT_GE(content.levels.size(), 20u);
  const auto faults = CheckLevelDesign(content);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(LevelDesign, ATrackOutsideTheRunningLengthIsAFaultNamingItsLength) {
  LevelContent content;
  content.pools = {{ItemType::Type_5, "Ball", 4}};
  // 60 is below the allowed 250 to 420, 300 is inside it and 500 is above, so exactly two faults
  // are due, in the order the levels were added.
  for (float length : {60.0f, 300.0f, 500.0f}) {
    // The name given here is what the fault text starts with, so 60.0 must be cut to an int to
    // give "levels/level_60".
    LevelReadResult r = ParseLevel(TestContent::Level(length).dump(), "levels/level_" + std::to_string(int(length)));
    ASSERT_TRUE(r.level) << Joined(r.errors);
    content.levels.push_back(std::move(*r.level));
  }
  const auto faults = CheckLevelDesign(content);
  // Must stop the test on a wrong count, since the checks below index both entries. It also proves
  // that the 300 track raised nothing.
  ASSERT_EQ(faults.size(), 2u) << Joined(faults);
  EXPECT_NE(faults[0].find("levels/level_60: track: 60 long; a level of the game runs 250 to 420"), std::string::npos)
      << faults[0];
  EXPECT_NE(faults[1].find("levels/level_500: track: 500 long"), std::string::npos) << faults[1];
}

// The best run's power at each hoop of the test level (balls at 10, 14 and 18, then what the case
// adds), so each case shows one way power is won along the track.
struct ReachCase {
  const char* name;
  // Edits the level's JSON before it is parsed, so what a case adds goes through the same reading
  // as a level file.
  std::function<void(nlohmann::json&)> add;
  std::vector<int> want;  // power at each hoop, in track order
  // Found by googletest when it prints a parameter; without it the struct would be shown as raw
  // bytes.
  friend void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }
};

class BestRun : public ::testing::TestWithParam<ReachCase> {};

// Places a record on the line x = 0 at distance z, with the identity quaternion as its rotation.
nlohmann::json Record(const char* type, float z) {
  return {{"type", type}, {"position", {0, 0, z}}, {"rotation", {0, 0, 0, 1}}};
}
nlohmann::json Hoop(float z, const char* level) {
  nlohmann::json h = Record("Type_11", z);
  h["hoopLevel"] = level;
  return h;
}

TEST_P(BestRun, ReachesEachHoopWithThePowerOfEveryGoodPickupAndRightGate) {
  // At 120 this track is shorter than the design check allows, which does not matter here because
  // only the forecast is run.
  nlohmann::json level = TestContent::Level(120.0f);
  GetParam().add(level);
  LevelReadResult r = ParseLevel(level.dump(), "levels/level_00.json");
  ASSERT_TRUE(r.level) << Joined(r.errors);
  const std::vector<PoolEntry> pools = {{ItemType::Type_1, "ChoiceGate", 2}, {ItemType::Type_2, "QuizGate", 2},
                                        {ItemType::Type_5, "Ball", 8},       {ItemType::Type_6, "Barbell", 2},
                                        {ItemType::Type_10, "BallRow", 2},   {ItemType::Type_11, "Hoop", 3},
                                        {ItemType::Type_12, "BadBarbell", 2}};
  std::vector<int> got;
  // Each power is the one on arrival, before that hoop's own dunk counts: DunkAddsTen wants 13 at
  // its first hoop and 23 at the second.
  for (const HoopReach& h : BestRunHoops(*r.level, pools)) got.push_back(h.power);
  EXPECT_EQ(got, GetParam().want);
}

// The lambda at the end turns each case's name into part of the test name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Scene, BestRun,
    ::testing::Values(
        ReachCase{"BallsOnly", [](nlohmann::json& l) { l["items"].push_back(Hoop(30, "SOPHOMORE")); }, {13}},
        // Records are taken in track order, not file order: the gate comes first along the road.
        ReachCase{"GateLiftsToTheNextStep",
                  [](nlohmann::json& l) {
                    // The hoop at 40 is added before the gate at 30 on purpose: taken in file
                    // order, it would be met with 13 instead of 15.
                    l["items"].push_back(Hoop(40, "SOPHOMORE"));
                    nlohmann::json gate = Record("Type_1", 30);
                    gate["params"] = {{"choice", "shoot_or_foul"}};
                    l["items"].push_back(gate);
                  },
                  {15}},
        ReachCase{"DunkAddsTen",
                  [](nlohmann::json& l) {
                    l["items"].push_back(Hoop(30, "ROOKIE"));
                    l["items"].push_back(Hoop(60, "SOPHOMORE"));
                  },
                  {13, 23}},
        ReachCase{"AMissedHoopAddsNothing",
                  [](nlohmann::json& l) {
                    // With 13 power the STAR hoop is out of reach, so the ROOKIE hoop is met with
                    // the same 13 and not 23.
                    l["items"].push_back(Hoop(30, "STAR"));
                    l["items"].push_back(Hoop(60, "ROOKIE"));
                  },
                  {13, 13}},
        ReachCase{"BadPickupsAreLeftAlone",
                  [](nlohmann::json& l) {
                    // Bad is marked in three ways: a field on the ball, a parameter on the row,
                    // and for Type_12 the type alone. All three must leave the 13 unchanged.
                    nlohmann::json bad = Record("Type_5", 24);
                    bad["collectable"] = "BAD";
                    l["items"].push_back(bad);
                    nlohmann::json badRow = Record("Type_10", 28);
                    badRow["params"] = {{"collectableType", "BAD"}};
                    l["items"].push_back(badRow);
                    l["items"].push_back(Record("Type_12", 36));
                    l["items"].push_back(Hoop(50, "ROOKIE"));
                  },
                  {13}},
        ReachCase{"RowsAndBarbellsCount",
                  [](nlohmann::json& l) {
                    // The row has no collectableType and still counts as good; row and barbell
                    // together lift 13 to 19.
                    l["items"].push_back(Record("Type_10", 24));
                    l["items"].push_back(Record("Type_6", 36));
                    l["items"].push_back(Hoop(50, "SOPHOMORE"));
                  },
                  {19}},
        ReachCase{"JumpPadGivesItsArcAndItsAirDunk",
                  [](nlohmann::json& l) {
                    // A jump pad goes among the second holder's objects, by prefab and distance,
                    // not among the items, so the forecast has to look there too. It is worth 16
                    // here, from 13 to 29.
                    l["holders"][1]["objects"].push_back({{"prefab", "JumpPad"}, {"at", 24}});
                    l["items"].push_back(Hoop(70, "SOPHOMORE"));
                  },
                  {29}},
        ReachCase{"PowerStopsAtAHundred",
                  [](nlohmann::json& l) {
                    for (float z : {30.0f, 40.0f, 50.0f, 60.0f, 70.0f}) {
                      nlohmann::json gate = Record("Type_2", z);
                      gate["params"] = {{"quiz", "height_1"}};
                      l["items"].push_back(gate);
                    }
                    l["items"].push_back(Hoop(80, "HALL_OF_FAMER"));
                    // The second hoop shows that the limit also holds after the first one: the
                    // power stays at 100 and never reads 110.
                    l["items"].push_back(Hoop(100, "HALL_OF_FAMER"));
                  },
                  {100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
