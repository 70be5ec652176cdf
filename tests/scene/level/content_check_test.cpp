/*
 * Tests the content checker from both sides: the source tree's content must pass, and a small
 * generated folder must fail in a known way once something in it is broken. Each fault case starts
 * from seven clean levels, confirms that CheckContent finds nothing, applies its change and
 * expects a single message pointing at the file and entry. The last test goes through the
 * program's --check-content option and looks at the exit code and the printed lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scene/level/ContentCheck.h"
#include "tests/scene/level/TestContent.h"
#include "tests/support/ProgramRun.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(ContentCheck, TheGamesOwnContentPasses) {
  const auto faults = CheckContent(std::filesystem::path(COURTDASH_SOURCE_DIR) / "content");
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// breakIt receives a folder that already passes, so it only writes what should go wrong.
struct FaultCase {
  const char* name;
  std::function<void(TestContent&)> breakIt;
  const char* want;                                                             // the one message must contain this
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }  // listed by name
};

class ContentFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ContentFault, GivesOneMessageNamingTheFileAndTheEntry) {
  TestContent content;
  // Seven levels are one more than the minimum of six, so a case that spoils one whole file, such
  // as MalformedFile, still leaves six and does not add a second fault about the count.
  content.WriteLevels(7, TestContent::Level());
  // Without this, a fault in the template itself could be mistaken for the one the case plants.
  ASSERT_TRUE(CheckContent(content.path()).empty()) << Joined(CheckContent(content.path()));
  GetParam().breakIt(content);
  const auto faults = CheckContent(content.path());
  ASSERT_EQ(faults.size(), 1u) << Joined(faults);
  EXPECT_NE(faults[0].find(GetParam().want), std::string::npos) << faults[0];
}

// Edits a fresh copy of the template, so cases never build on each other's changes. The template
// has balls as items 0 to 2 on a straight 60-unit track along x = 0, and its finish line in
// holders[1]; the indices in the wanted messages follow from that.
nlohmann::json Edited(std::function<void(nlohmann::json&)> edit) {
  nlohmann::json level = TestContent::Level();
  edit(level);
  return level;
}

INSTANTIATE_TEST_SUITE_P(
    Scene, ContentFault,
    ::testing::Values(
        FaultCase{"PoolTooSmall",
                  [](TestContent& c) {
                    nlohmann::json pools = TestContent::Pools();
                    // The first pool is the balls': its usual 4 covers a level's three, 2 does
                    // not.
                    pools["pools"][0]["size"] = 2;
                    c.WritePools(pools);
                    c.WriteLevels(1, TestContent::Level());  // level_00 only is checked against it...
                    // ...every level uses three balls, so keep one fault: the rest use two.
                    for (int i = 1; i < 7; ++i) c.WriteLevel(i, Edited([](nlohmann::json& l) { l["items"].erase(2); }));
                  },
                  "level_00.json: items: 3 records of Type_5 but its pool (Ball) holds 2"},
        FaultCase{"TypeWithoutPool",
                  [](TestContent& c) {
                    // Type_7 is accepted as an item type, unlike Type_13 below, but the test pools
                    // serve only Type_5 and Type_11.
                    c.WriteLevel(2, Edited([](nlohmann::json& l) { l["items"][1]["type"] = "Type_7"; }));
                  },
                  "level_02.json: items[1].type: no pool serves Type_7"},
        FaultCase{"FewerThanSixLevels",
                  [](TestContent& c) {
                    // Removing 05 and 06 leaves 00 to 04, one level short.
                    for (int i = 5; i < 7; ++i) std::filesystem::remove(c.LevelFile(i));
                  },
                  "5 usable levels; at least 6"},
        FaultCase{"ItemOffItsTrack",
                  [](TestContent& c) {
                    c.WriteLevel(4, Edited([](nlohmann::json& l) { l["items"][2]["position"] = {20, 0, 18}; }));
                  },
                  "level_04.json: items[2]: stands 20.0 units beside the track"},
        FaultCase{"ItemPastTheEnd",
                  [](TestContent& c) {
                    // The track ends at z = 60, so 75 overshoots by 15.0.
                    c.WriteLevel(4, Edited([](nlohmann::json& l) { l["items"][0]["position"] = {0, 0, 75}; }));
                  },
                  "level_04.json: items[0]: stands 15.0 units past an end of the track"},
        FaultCase{"MalformedFile", [](TestContent& c) { TestContent::WriteText(c.LevelFile(3), "{\"track\": [1, 2"); },
                  "level_03.json: is not valid JSON"},
        FaultCase{"MalformedEntry",
                  [](TestContent& c) {
                    c.WriteLevel(1, Edited([](nlohmann::json& l) { l["items"][2]["position"] = {0, 18}; }));
                  },
                  "level_01.json: items[2].position: must be [x, y, z]"},
        FaultCase{"UnknownType",
                  [](TestContent& c) {
                    c.WriteLevel(1, Edited([](nlohmann::json& l) { l["items"][0]["type"] = "Type_13"; }));
                  },
                  "level_01.json: items[0].type: must be an item type"},
        FaultCase{"UnknownPrefab",
                  [](TestContent& c) {
                    // This object is the level's only finish line, yet the prefab fault must come
                    // alone, without a complaint about a missing FinishLine.
                    c.WriteLevel(
                        6, Edited([](nlohmann::json& l) { l["holders"][1]["objects"][0]["prefab"] = "Trampoline"; }));
                  },
                  "level_06.json: holders[1].objects[0].prefab: no prefab named \"Trampoline\""},
        FaultCase{"MisspeltKey",
                  [](TestContent& c) { c.WriteLevel(0, Edited([](nlohmann::json& l) { l["itemz"] = l["items"]; })); },
                  "level_00.json: file: unknown key \"itemz\""},
        FaultCase{"LevelWithoutAFinishLine",
                  [](TestContent& c) {
                    c.WriteLevel(
                        5, Edited([](nlohmann::json& l) { l["holders"][1]["objects"] = nlohmann::json::array(); }));
                  },
                  "level_05.json: holders: no FinishLine"},
        FaultCase{"VideoStackInTheSecondLevel",
                  [](TestContent& c) {
                    // The third level may have one: only the first two hide it.
                    const auto withStack = Edited([](nlohmann::json& l) {
                      l["holders"][1]["objects"].push_back({{"prefab", "VideoStack"}, {"at", 30}});
                    });
                    // Files count from 00, so index 1 is the second level.
                    c.WriteLevel(1, withStack);
                    c.WriteLevel(2, withStack);
                  },
                  "level_01.json: holders[1].objects[1]: a video stack in the first two levels stays hidden"},
        FaultCase{"HoopOutOfReach",
                  [](TestContent& c) { c.WriteLevel(6, TestContent::WithHoop(TestContent::Level(), "SOPHOMORE")); },
                  "level_06.json: items[3]: a SOPHOMORE hoop at 22 that the best run reaches with power 13 (step 0)"},
        FaultCase{"PoolWithoutPrefab",
                  [](TestContent& c) {
                    nlohmann::json pools = TestContent::Pools();
                    // No template level holds a hoop, so pool entries must be checked even when no
                    // level uses them.
                    pools["pools"][1]["prefab"] = "Hooop";
                    c.WritePools(pools);
                  },
                  "levels/pools.json: pools[1].prefab: no prefab named \"Hooop\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckContentCommand, ExitsOneWithALinePerFaultAndZeroWhenClean) {
  TestContent content;
  content.WriteLevels(6, TestContent::Level());
  ProgramRun good = RunProgram("--check-content --content " + content.path().string());
  EXPECT_EQ(good.exitCode, 0) << good.output;
  content.WriteLevel(2, Edited([](nlohmann::json& l) { l["items"][1]["position"] = {-9, 0, 14}; }));
  // An empty array is valid JSON but not an object, so this level is unusable and only five of six
  // remain. The stray ball, this file and the low count make the three faults expected below; the
  // level with the stray ball still counts as usable.
  TestContent::WriteText(content.LevelFile(5), "[]");
  ProgramRun bad = RunProgram("--check-content --content " + content.path().string());
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("level_02.json: items[1]: stands 9.0 units beside the track"), std::string::npos)
      << bad.output;
  EXPECT_NE(bad.output.find("level_05.json: must hold one JSON object"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("5 usable levels"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("3 content faults"), std::string::npos) << bad.output;
}

}  // namespace
