/*
 * Covers the step that turns a level's "placed" entries into its "items" records, both by calling
 * FillLevelItems and through --fill-items. The tests write a level into a TestContent folder, fill
 * that file in place, then read it back to compare records, untouched keys or raw bytes. Bytes are
 * compared where nothing may change: after a second run and after a failed one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/path/BezierPath.h"
#include "scene/level/FillItems.h"
#include "scene/level/LevelBuilder.h"
#include "scene/level/LevelFile.h"
#include "tests/scene/level/TestContent.h"
#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for the before and after comparisons.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The track shifts from x = 0 to x = 6, so where a placement ends up depends on the curve; the
// finish and its path move to the new end at (6, 0, 80) to match.
nlohmann::json PlacedLevel() {
  nlohmann::json level = TestContent::Level(80.0f);
  level["track"]["points"] = {{0, 0, 0}, {0, 0, 30}, {6, 0, 60}, {6, 0, 80}};
  level["finishPath"]["points"] = {{6, 0, 80}, {6, 0, 200}};
  level["finish"]["position"] = {6, 0, 80};
  // One old record against three placements: appending would give four items, replacing gives
  // three.
  level["items"] = {{{"type", "Type_5"}, {"position", {0, 0, 1}}, {"rotation", {0, 0, 0, 1}}}};  // stale
  level["placed"] = {{{"type", "Type_5"}, {"at", 12}, {"x", -1.5}, {"collectable", "BAD"}},
                     {{"type", "Type_11"}, {"at", 45}, {"hoopLevel", "STAR"}},
                     {{"type", "Type_5"}, {"at", 50}, {"yaw", 90}}};
  return level;
}

TEST(FillItems, TurnsThePlacementsIntoRecordsWhereTheyStand) {
  TestContent content;
  content.WriteLevel(0, PlacedLevel());
  const FillItemsResult r = FillLevelItems(content.LevelFile(0), content.path());
  ASSERT_TRUE(r.ok) << (r.messages.empty() ? "" : r.messages.front());
  EXPECT_EQ(r.records, 3);

  LevelReadResult read = ReadLevelFile(content.LevelFile(0), "level_00.json");
  ASSERT_TRUE(read.level) << read.errors.front();
  const LevelFileData& level = *read.level;
  ASSERT_EQ(level.items.size(), 3u);
  const engine::BezierPath track(level.track);
  for (std::size_t i = 0; i < 3; ++i) {
    // The expected pose is worked out again from the placement and the track in the same file, so
    // no curve positions are hard-coded here.
    auto [pos, rot] = ResolveSpot(level.placed[i].spot, track);
    const TypeItemData& d = level.items[i].data;
    EXPECT_EQ(d.itemType, level.placed[i].type) << i;
    EXPECT_NEAR(d.localPosition.x, pos.x, 1e-3f) << i;
    EXPECT_NEAR(d.localPosition.z, pos.z, 1e-3f) << i;
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared: 1 means equal for unit quaternions.
    EXPECT_NEAR(std::fabs(d.localRotation.x * rot.x + d.localRotation.y * rot.y + d.localRotation.z * rot.z +
                          d.localRotation.w * rot.w),
                1.0f, 1e-3f)
        << i;
  }
  EXPECT_EQ(level.items[0].data.collectableType, CollectableType::BAD);
  EXPECT_EQ(level.items[1].data.hoopLevel, HoopLevel::STAR);
  // The third placement names no collectable, so GOOD here is the default.
  EXPECT_EQ(level.items[2].data.collectableType, CollectableType::GOOD);
  // The rest of the file is what it was.
  EXPECT_EQ(level.document["placed"], PlacedLevel()["placed"]);
  EXPECT_EQ(level.document["track"], PlacedLevel()["track"]);

  // Run again, it writes the very same file.
  const std::string first = ReadAll(content.LevelFile(0));
  // Equal bytes rule out records added twice as well as drift in number formatting or key order.
  ASSERT_TRUE(FillLevelItems(content.LevelFile(0), content.path()).ok);
  EXPECT_EQ(ReadAll(content.LevelFile(0)), first);
}

TEST(FillItems, ABadPlacementLeavesTheFileAsItWas) {
  TestContent content;
  nlohmann::json level = PlacedLevel();
  level["placed"][1]["type"] = "Type_7";  // no pool serves it
  content.WriteLevel(0, level);
  const std::string before = ReadAll(content.LevelFile(0));
  const FillItemsResult r = FillLevelItems(content.LevelFile(0), content.path());
  EXPECT_FALSE(r.ok);
  ASSERT_FALSE(r.messages.empty());
  EXPECT_NE(r.messages.front().find("level_00.json: placed[1].type: no pool serves Type_7"), std::string::npos)
      << r.messages.front();
  // The fill is all or nothing: the two valid placements are not written either, and the stale
  // record stays.
  EXPECT_EQ(ReadAll(content.LevelFile(0)), before);
}

TEST(FillItems, TheCommandReportsAndExits) {
  TestContent content;
  content.WriteLevel(0, PlacedLevel());
  ProgramRun ok = RunProgram("--fill-items " + content.LevelFile(0).string() + " --content " + content.path().string());
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  EXPECT_NE(ok.output.find("3 item records written"), std::string::npos) << ok.output;
}

// What is not a level file is refused with its name and kind before anything is read from it: a
// FIFO would otherwise block the command for ever, and a device never end.
TEST(FillItems, TheCommandRefusesWhatIsNotALevelFile) {
  TestContent content;
  const fs::path fifo = content.levels() / "pipe.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path huge = content.levels() / "huge.json";
  // 5 << 20 is 5 x 1048576 = 5242880 bytes, one MiB over the limit. The temporary stream closes at
  // the end of the statement, so the file is complete before the command runs.
  std::ofstream(huge, std::ios::binary) << std::string(5u << 20, ' ');
  const struct {
    std::string path, says;
  } cases[] = {
      {(content.levels() / "nope.json").string(), "nope.json': No such file or directory"},
      {content.levels().string(), "is a directory, not a regular file"},
      {fifo.string(), "pipe.json' is a FIFO, not a regular file"},
      {"/dev/zero", "is a character device, not a regular file"},
      {huge.string(), "huge.json' is 5242880 bytes; the largest read is 4 MiB"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = RunProgram("--fill-items " + c.path + " --content " + content.path().string());
    EXPECT_EQ(r.exitCode, 1) << c.path << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.path << "\n" << r.output;
  }
}

}  // namespace
