// Level files played on their own (--level, --levels-dir), read back through the trace
// (--trace) and the store as the sqlite3 client shows it, and the scripted rewarded video
// (--video, --video-watch) reaching each branch of the video stack.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/sdk/data/SqliteClient.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"

namespace {

using RunResult = ProgramRun;

namespace fs = std::filesystem;
using nlohmann::json;

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A short straight level of `length` metres: `items` are its item records, `objects` the placed
// objects of its second holder (the finish line always comes last).
std::string Level(const std::string& items, const std::string& objects = "", int length = 60) {
  const std::string end = std::to_string(length), middle = std::to_string(length / 2);
  return R"({
  "name": "Test Level",
  "track": {"points": [[0,0,0],[0,0,)" +
         middle + "],[0,0," + end + R"(]], "roadWidth": 6},
  "finishPath": {"points": [[0,0,)" +
         end + "],[0,0," + std::to_string(length + 120) + R"(]]},
  "finish": {"position": [0,0,)" +
         end + R"(], "rotation": [0,0,0]},
  "key": {"at": )" +
         std::to_string(length - 15) + R"(, "x": 2},
  "holders": [
    {"name": "Items"},
    {"name": "Placed", "objects": [)" +
         objects + (objects.empty() ? "" : ", ") + R"({"prefab": "FinishLine", "at": "end"}]}
  ],
  "items": [)" +
         items + R"(]
})";
}

// A ball, then a rookie hoop the runner dunks: the two items the runner meets in the middle of
// the road without being steered.
const std::string kTwoItems =
    Level(R"({"type": "Type_5", "position": [0,0,12], "rotation": [0,0,0,1], "collectable": "GOOD"},
    {"type": "Type_11", "position": [0,0,32], "rotation": [0,0,0,1], "hoopLevel": "ROOKIE"})");

// The first touch, once the loading screen is gone; the runner then runs by itself.
const char* kStartTouch = "2.5 270 600 down\n2.6 270 600 up\n";

std::vector<json> TraceLines(const fs::path& file, std::string* problem = nullptr) {
  std::ifstream in(file);
  std::vector<json> out;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    try {
      out.push_back(json::parse(line));
    } catch (const json::exception& e) {
      if (problem && problem->empty()) *problem = "line " + std::to_string(number) + " is no JSON: " + e.what();
    }
  }
  return out;
}

std::vector<json> Events(const std::vector<json>& lines, const std::string& name) {
  std::vector<json> out;
  for (const json& l : lines)
    if (l.value("event", "") == name) out.push_back(l);
  return out;
}

std::string StoreValue(const fs::path& data, const std::string& key) {
  std::string v = sqliteclient::Run(data / "preferences.db", "SELECT value FROM prefs WHERE key = '" + key + "'");
  while (!v.empty() && v.back() == '\n') v.pop_back();
  return v;
}

// One headless play of the two-item level with a trace, for the tests that read it: by a touch
// script (the first touch; the runner runs by itself into both items), or by the bot.
template <bool kBot>
class PlayedLevelFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testsupport::TempDirectory();
    const fs::path d = dir_->path();
    Write(d / "two.json", kTwoItems);
    Write(d / "start.txt", kStartTouch);
    // The bot's run ends with its level; the script's lasts 17 s: the loading screen, the track,
    // the end game and the 2 s before the gold is booked.
    const std::string player =
        kBot ? std::string("--autoplay --levels 1") : "--seconds 17 --touches " + (d / "start.txt").string();
    run_ =
        new RunResult(RunProgram("--headless --seed 3 --level " + (d / "two.json").string() + " " + player +
                                 " --trace " + (d / "trace.jsonl").string() + " --data-dir " + (d / "data").string()));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
  static fs::path Dir() { return dir_->path(); }

  static inline testsupport::TempDirectory* dir_ = nullptr;
  static inline RunResult* run_ = nullptr;
};
using TouchPlayedLevel = PlayedLevelFile<false>;
using BotPlayedLevel = PlayedLevelFile<true>;

TEST_F(TouchPlayedLevel, ATwoItemLevelIsPlayedAndItsResultIsTheSameInTheTraceAndTheStore) {
  ASSERT_EQ(run_->exitCode, 0) << run_->output;
  const std::vector<json> lines = TraceLines(Dir() / "trace.jsonl");

  const std::vector<json> starts = Events(lines, "level-start");
  ASSERT_EQ(starts.size(), 1u) << run_->output;
  EXPECT_EQ(starts[0]["file"], (Dir() / "two.json").string());
  EXPECT_EQ(starts[0]["level"], 0);
  // Both items were met: the ball's pickup and the rookie hoop's dunk.
  const std::vector<json> pickups = Events(lines, "pickup");
  ASSERT_EQ(pickups.size(), 1u);
  EXPECT_EQ(pickups[0]["item"], "ball");
  const std::vector<json> hoops = Events(lines, "hoop");
  ASSERT_FALSE(hoops.empty());
  EXPECT_EQ(hoops[0]["jump"], "dunk");
  EXPECT_FALSE(hoops[0]["end_game"].get<bool>());

  const std::vector<json> results = Events(lines, "level-result");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]["result"], "won");
  const std::vector<json> gold = Events(lines, "gold");
  ASSERT_EQ(gold.size(), 1u);
  EXPECT_EQ(gold[0]["amount"], results[0]["gold"]);

  const fs::path data = Dir() / "data";
  EXPECT_EQ(StoreValue(data, "GoldCount"), std::to_string(results[0]["gold"].get<int>()));
  EXPECT_EQ(StoreValue(data, "CurrentLevel"), "1");
  EXPECT_EQ(StoreValue(data, "RoadMapStates").substr(0, 2), "1,");
  // One file: the next level is that file again.
  EXPECT_EQ(StoreValue(data, "InGameLevel"), "0");
}

TEST_F(BotPlayedLevel, EveryTraceLineIsJsonOnAClockThatNeverGoesBackAndEndsAsTheStoreDoes) {
  ASSERT_EQ(run_->exitCode, 0) << run_->output;
  std::string problem;
  const std::vector<json> lines = TraceLines(Dir() / "trace.jsonl", &problem);
  EXPECT_EQ(problem, "");
  ASSERT_GT(lines.size(), 20u);
  long long frame = -1;
  double t = -1.0, gt = -1.0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const json& l = lines[i];
    ASSERT_TRUE(l.is_object() && l["frame"].is_number_integer() && l["t"].is_number() && l["gt"].is_number() &&
                l["event"].is_string())
        << "line " << i + 1 << ": " << l.dump();
    EXPECT_GE(l["frame"].get<long long>(), frame) << "line " << i + 1;
    EXPECT_GE(l["t"].get<double>(), t) << "line " << i + 1;
    EXPECT_GE(l["gt"].get<double>(), gt) << "line " << i + 1;
    frame = l["frame"];
    t = l["t"];
    gt = l["gt"];
  }
  // The trace went on to the end of the run, not to the end of a buffer: its last level result
  // is the one the bot reports ("level 0 content 0 won power 21 gold 90 ...").
  const std::vector<json> results = Events(lines, "level-result");
  ASSERT_EQ(results.size(), 1u) << run_->output;
  const std::string reported = "level 0 content 0 " + results[0]["result"].get<std::string>() + " power " +
                               std::to_string(results[0]["power"].get<int>()) + " gold " +
                               std::to_string(results[0]["gold"].get<int>()) + " ";
  EXPECT_NE(run_->output.find(reported), std::string::npos) << reported << "\n" << run_->output;
  EXPECT_EQ(std::to_string(results[0]["gold"].get<int>()), StoreValue(Dir() / "data", "GoldCount"));
  // The last store write of each key of the result is what the store holds.
  for (const char* key : {"CurrentLevel", "InGameLevel", "GoldCount", "RoadMapStates", "SeasonCount"}) {
    std::string last;
    for (const json& l : Events(lines, "store"))
      if (l["key"] == key) last = l["value"].is_string() ? l["value"].get<std::string>() : l["value"].dump();
    EXPECT_EQ(last, StoreValue(Dir() / "data", key)) << key;
  }
}

TEST(LevelFileFault, ABadLevelFileIsNamedWithItsEntryAndNothingIsPlayed) {
  testsupport::TempDirectory dir;
  const fs::path d = dir.path();
  const std::string huge = (d / "huge.json").string();
  Write(huge, "");
  fs::resize_file(huge, 5u << 20);
  fs::create_directory(d / "folder.json");
  struct Case {
    const char* name;
    std::string file;
    std::string text;  // written to `file` unless empty
    std::string expected;
  };
  const Case cases[] = {
      {"an item off its track", (d / "off.json").string(),
       Level(R"({"type": "Type_5", "position": [9,0,12], "rotation": [0,0,0,1], "collectable": "GOOD"})"),
       "off.json: items[0]: stands 9.0 units beside the track"},
      {"a type no pool serves", (d / "nopool.json").string(),
       Level(R"({"type": "Type_9", "position": [0,0,12], "rotation": [0,0,0,1]},
                {"type": "Type_4", "position": [0,0,20], "rotation": [0,0,0,1]},
                {"type": "Type_13", "position": [0,0,30], "rotation": [0,0,0,1]})"),
       "nopool.json: items[2].type"},
      {"an unknown prefab", (d / "prefab.json").string(), Level("", R"({"prefab": "Trampoline", "at": 20})"),
       "prefab.json: holders[1].objects[0].prefab: no prefab named \"Trampoline\""},
      {"a file that is no JSON", (d / "broken.json").string(), "{\"name\": ", "broken.json"},
      {"an empty file", (d / "empty.json").string(), " \n", "empty.json: is empty"},
      {"a missing file", (d / "missing.json").string(), "", "missing.json: cannot read"},
      {"a directory", (d / "folder.json").string(), "",
       "folder.json: file '" + (d / "folder.json").string() + "' is a directory"},
      {"a device", "/dev/null", "", "/dev/null: file '/dev/null' is a character device"},
      {"a huge file", huge, "", "huge.json: file '" + huge + "' is 5242880 bytes; the largest read is 4 MiB"},
  };
  for (const Case& c : cases) {
    if (!c.text.empty()) Write(c.file, c.text);
    const RunResult r = RunProgram("--headless --frames 5 --level " + c.file + " --data-dir " + (d / "data").string());
    EXPECT_EQ(r.exitCode, 1) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find("nothing was played"), std::string::npos) << c.name << "\n" << r.output;
    EXPECT_EQ(r.output.find("ran 5 frames"), std::string::npos) << c.name << "\n" << r.output;
  }
}

TEST(LevelFileFault, AFolderWithoutLevelFilesAndTwoWaysOfChoosingLevelsAreRefused) {
  testsupport::TempDirectory dir;
  const std::string d = dir.path().string();
  Write(dir.path() / "two.json", kTwoItems);
  RunResult r = RunProgram("--headless --frames 5 --levels-dir " + d + " --data-dir " + d + "/data");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("--levels-dir " + d + ": holds no level files (level_*.json)"), std::string::npos)
      << r.output;
  r = RunProgram("--headless --frames 5 --levels-dir " + d + " --level " + d + "/two.json");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("--level and --levels-dir"), std::string::npos) << r.output;
}

TEST(LevelFiles, AFolderOfLevelsPlaysInNameOrderAndWithoutDataDirTheSavedProgressIsUntouched) {
  testsupport::TempDirectory dir;
  const fs::path d = dir.path();
  fs::create_directory(d / "levels");
  Write(d / "levels" / "level_b.json", kTwoItems);
  Write(d / "levels" / "level_a.json", Level(""));
  Write(d / "levels" / "notes.json", "not a level");
  // The player's own data directory, for this run only.
  const RunResult r = RunProgram(
      "--headless --frames 150 --levels-dir " + (d / "levels").string() + " --trace " + (d / "trace.jsonl").string(),
      "XDG_DATA_HOME=" + (d / "xdg").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<json> loads = Events(TraceLines(d / "trace.jsonl"), "level-load");
  ASSERT_FALSE(loads.empty()) << r.output;
  EXPECT_EQ(loads[0]["file"], (d / "levels" / "level_a.json").string());
  EXPECT_EQ(loads[0]["content"], 0);
  EXPECT_EQ(loads[0]["levels"], 2);  // notes.json is no level file
  EXPECT_FALSE(fs::exists(d / "xdg" / "courtdash")) << r.output;
  // The scratch store the run kept its progress in is gone with the run.
  const std::string said = "progress is kept in ";
  const auto at = r.output.find(said);
  ASSERT_NE(at, std::string::npos) << r.output;
  const fs::path scratch = r.output.substr(at + said.size(), r.output.find('\n', at) - at - said.size());
  EXPECT_NE(scratch.string().find("courtdash-scratch-"), std::string::npos) << scratch;
  EXPECT_FALSE(fs::exists(scratch)) << scratch;
}

// One branch of the video stack: the flags of the run and what the trace must then show.
struct VideoBranch {
  const char* name;
  const char* flags;
  bool ready;
  const char* videoEnd;  // how the video ended; null: none was shown
  bool rewarded;
};

void PrintTo(const VideoBranch& b, std::ostream* os) { *os << b.name; }

class VideoFlags : public ::testing::TestWithParam<VideoBranch> {};

TEST_P(VideoFlags, ReachTheirBranchOfTheVideoStackHeadless) {
  const VideoBranch& c = GetParam();
  testsupport::TempDirectory dir;
  const fs::path d = dir.path();
  const std::string stack = (d / "stack.json").string();
  Write(stack, Level("", R"({"prefab": "VideoStack", "at": 6})", 36));
  const std::string plain = (d / "plain.json").string();
  Write(plain, Level("", "", 36));
  Write(d / "start.txt", kStartTouch);
  // The video stack stands from the third level on (the check refuses one in the first two): two
  // plain levels and the stack's, started at the third.
  const std::string levels = "--start-level 2 --level " + plain + " --level " + plain + " --level " + stack;
  const fs::path trace = d / "trace.jsonl";
  // 14 s: the loading screen, the stack, a whole video and the rest of the track.
  const RunResult r =
      RunProgram("--headless --seed 5 --seconds 14 " + levels + " " + c.flags + " --touches " +
                 (d / "start.txt").string() + " --trace " + trace.string() + " --data-dir " + (d / "data").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<json> lines = TraceLines(trace);

  const std::vector<json> placements = Events(lines, "video-placement");
  ASSERT_EQ(placements.size(), 1u) << r.output;
  EXPECT_EQ(placements[0]["placement"], "video-stack");
  EXPECT_EQ(placements[0]["ready"], c.ready);
  std::vector<std::string> video;
  for (const json& l : Events(lines, "video")) video.push_back(l["what"]);
  const std::vector<std::string> expectedVideo =
      c.videoEnd ? std::vector<std::string>{"shown", c.videoEnd, "dismissed"} : std::vector<std::string>{};
  EXPECT_EQ(video, expectedVideo);
  std::vector<json> rewards;
  for (const json& l : Events(lines, "power"))
    if (l["cause"] == "video-stack") rewards.push_back(l);
  ASSERT_EQ(rewards.size(), c.rewarded ? 1u : 0u);
  if (c.rewarded) {
    EXPECT_EQ(rewards[0]["to"], 35);  // from the first step to the top of the second
  }
  // Whatever the video did, the runner runs on to the end game.
  EXPECT_EQ(Events(lines, "end-game").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, VideoFlags,
    ::testing::Values(VideoBranch{"NoVideoReady", "--video missing", false, nullptr, false},
                      VideoBranch{"WatchedToTheEnd", "--video ready --video-watch full", true, "watched", true},
                      VideoBranch{"ClosedEarly", "--video ready --video-watch early", true, "closed-early", false},
                      VideoBranch{"OlderFlagNoVideo", "--rewarded no", false, nullptr, false},
                      VideoBranch{"OlderFlagVideo", "--rewarded yes", true, "watched", true}),
    [](const ::testing::TestParamInfo<VideoBranch>& info) { return std::string(info.param.name); });

}  // namespace
