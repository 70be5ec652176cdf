// The whole game, headless, as the program plays it: a scripted first touch, the level to its
// result, and the progress read back from the store with the sqlite3 tool (not the game's code).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "tests/scene/level/TestContent.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"

namespace {

/// One value of the store, as the sqlite3 tool prints it.
std::string Stored(const std::filesystem::path& dataDir, const std::string& key) {
  ProgramRun r = RunShell("sqlite3 " + (dataDir / "preferences.db").string() +
                          " \"SELECT value FROM prefs WHERE key = '" + key + "'\"");
  std::string v = r.output;
  while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
  return v;
}

/// Writes a value with the sqlite3 tool into a store the game made (a file it did not make is
/// not its store, and it would move such a file aside).
void Store(const std::filesystem::path& dataDir, const std::string& key, int value) {
  if (!std::filesystem::exists(dataDir / "preferences.db")) {
    ProgramRun made = RunProgram("--headless --frames 1 --quiet --data-dir " + dataDir.string());
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }
  ProgramRun r =
      RunShell("sqlite3 " + (dataDir / "preferences.db").string() + " \"INSERT INTO prefs (key, value) VALUES ('" +
               key + "', " + std::to_string(value) + ") ON CONFLICT (key) DO UPDATE SET value = excluded.value\"");
  ASSERT_EQ(r.exitCode, 0) << r.output;
}

std::string TouchFile(const testsupport::TempDirectory& dir) {
  // The first touch once the splash has surely ended, held for a moment in the middle.
  const auto file = dir.path() / "touches.txt";
  TestContent::WriteText(file, "4.0 540 600 down\n4.2 540 600 up\n");
  return file.string();
}

struct RunCase {
  const char* name;
  const char* hoop;  // a hoop across the track, or none
  int currentLevel, inGameLevel;
  std::string wantCurrent, wantInGame, wantSeason, wantRoadMap;
  friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }  // listed by name
};

class PlayedLevel : public ::testing::TestWithParam<RunCase> {};

TEST_P(PlayedLevel, LeavesTheCountersInTheStore) {
  const RunCase& c = GetParam();
  TestContent content;
  nlohmann::json level = TestContent::Level();
  if (c.hoop) level = TestContent::WithHoop(level, c.hoop);
  content.WriteLevels(12, level);
  testsupport::TempDirectory dir;
  const auto data = dir.path() / "data";
  if (c.currentLevel >= 0) {
    Store(data, "CurrentLevel", c.currentLevel);
    Store(data, "InGameLevel", c.inGameLevel);
  }
  ProgramRun r = RunProgram("--headless --seconds 40 --seed 3 --touches " + TouchFile(dir) + " --content " +
                            content.path().string() + " --data-dir " + data.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Stored(data, "CurrentLevel"), c.wantCurrent) << r.output;
  EXPECT_EQ(Stored(data, "InGameLevel"), c.wantInGame);
  EXPECT_EQ(Stored(data, "SeasonCount"), c.wantSeason);
  EXPECT_EQ(Stored(data, "RoadMapStates"), c.wantRoadMap);
  // And the next level waits for its first touch.
  EXPECT_NE(r.output.find("start screen: level " + c.wantCurrent + " (content " + c.wantInGame + ")"),
            std::string::npos)
      << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Scene, PlayedLevel,
    ::testing::Values(RunCase{"Win", nullptr, -1, 0, "1", "1", "0", "1,-1,-1,-1,-1,-1,-1,-1,-1,-1"},
                      // A hoop above the runner's power: the jump falls short and the level is lost.
                      RunCase{"Loss", "HALL_OF_FAMER", -1, 0, "1", "1", "0", "0,-1,-1,-1,-1,-1,-1,-1,-1,-1"},
                      RunCase{"WinTheFinalMatch", nullptr, 9, 4, "10", "5", "1", "-1,-1,-1,-1,-1,-1,-1,-1,-1,1"},
                      RunCase{"LoseTheFinalMatch", "HALL_OF_FAMER", 19, 11, "10", "2", "0",
                              "-1,-1,-1,-1,-1,-1,-1,-1,-1,0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameRun, ABadLevelFileNeverStopsTheGame) {
  TestContent content;
  content.WriteLevels(7, TestContent::Level());
  TestContent::WriteText(content.LevelFile(2), "{\"track\": ");
  nlohmann::json crowded = TestContent::Level();
  for (float z : {30.0f, 34.0f, 38.0f})  // seven balls for a pool of four
    crowded["items"].push_back({{"type", "Type_5"}, {"position", {0, 0, z}}, {"rotation", {0, 0, 0, 1}}});
  content.WriteLevel(0, crowded);
  testsupport::TempDirectory dir;
  ProgramRun r = RunProgram("--headless --seconds 30 --touches " + TouchFile(dir) + " --content " +
                            content.path().string() + " --data-dir " + (dir.path() / "data").string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("levels/level_02.json: is not valid JSON"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("levels/level_00.json: the pool of Type_5 holds only 4 objects"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("start screen: level 1"), std::string::npos) << r.output;
}

TEST(GameRun, KilledAnywhereInALevelItRestartsAtAStartScreenNoEarlierThanTheLastResult) {
  TestContent content;
  content.WriteLevels(6, TestContent::Level(40.0f));
  testsupport::TempDirectory dir;
  const auto data = dir.path() / "data";
  // Taps every few seconds, so one run plays level after level until it is killed.
  std::string taps;
  for (int t = 4; t < 200; t += 3)
    taps += std::to_string(t) + ".0 540 600 down\n" + std::to_string(t) + ".2 540 600 up\n";
  TestContent::WriteText(dir.path() / "taps.txt", taps);
  const std::string game = std::string(COURTDASH_BINARY) + " --headless --seconds 200 --touches " +
                           (dir.path() / "taps.txt").string() + " --content " + content.path().string() +
                           " --data-dir " + data.string() + " --quiet";
  int lastRecorded = 0;
  // The store's level counter. A store killed (or read) before its table exists answers with
  // sqlite3's error text instead of a number: it holds no result yet.
  auto recordedNow = [&] {
    const std::string stored = Stored(data, "CurrentLevel");
    const bool number =
        !stored.empty() && std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; });
    return number ? std::stoi(stored) : 0;
  };
  // Kill moments: a few wall-clock times (before the store exists, in the splash, mid-run), then
  // twice just after a result was written (-1: wait for the store's level counter to move).
  // Whatever moment they hit, the checks below must hold.
  for (int killAfterMs : {300, 2500, 6000, -1, -1}) {
    const int before = std::filesystem::exists(data / "preferences.db") ? recordedNow() : 0;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      execl("/bin/sh", "sh", "-c", ("exec " + game + " > /dev/null 2>&1").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (killAfterMs >= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
    } else {
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(150);
      while (std::chrono::steady_clock::now() < giveUp &&
             !(std::filesystem::exists(data / "preferences.db") && recordedNow() > before))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!std::filesystem::exists(data / "preferences.db")) continue;
    ProgramRun check = RunShell("sqlite3 " + (data / "preferences.db").string() + " \"PRAGMA integrity_check\"");
    EXPECT_EQ(check.output, "ok\n") << "after a kill at " << killAfterMs << " ms";
    const int recorded = recordedNow();
    EXPECT_GE(recorded, lastRecorded) << "progress went back after a kill at " << killAfterMs << " ms";
    lastRecorded = recorded;
    // Started again, it waits at the start screen of that level: no half-run level survives.
    ProgramRun again = RunProgram("--headless --frames 240 --seed 1 --content " + content.path().string() +
                                  " --data-dir " + data.string());
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("start screen: level " + std::to_string(recorded) + " "), std::string::npos)
        << "after a kill at " << killAfterMs << " ms:\n"
        << again.output;
  }
  EXPECT_GE(lastRecorded, 2) << "the runs killed after a result did not see two results";
}

}  // namespace

namespace {

// The booster button of the start screen is a control: a touch on it never starts the level by
// itself; with a rewarded video ready it starts the level once the video was watched.
struct BoosterCase {
  const char* name;
  const char* rewarded;
  std::string wantCurrent;
  const char* wantLog;
  friend void PrintTo(const BoosterCase& c, std::ostream* os) { *os << c.name; }  // listed by name
};

class BoosterRun : public ::testing::TestWithParam<BoosterCase> {};

TEST_P(BoosterRun, ATouchOnTheBoosterIsNoFirstTouch) {
  TestContent content;
  content.WriteLevels(6, TestContent::Level());
  testsupport::TempDirectory dir;
  const auto data = dir.path() / "data";
  Store(data, "CurrentLevel", 2);
  Store(data, "InGameLevel", 2);
  // The booster button's middle: 150 canvas units above the bottom, in the middle.
  TestContent::WriteText(dir.path() / "booster.txt", "4.0 540 150 down\n4.1 540 150 up\n");
  ProgramRun r = RunProgram("--headless --seconds 45 --seed 3 --rewarded " + std::string(GetParam().rewarded) +
                            " --touches " + (dir.path() / "booster.txt").string() + " --content " +
                            content.path().string() + " --data-dir " + data.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(GetParam().wantLog), std::string::npos) << r.output;
  EXPECT_EQ(Stored(data, "CurrentLevel"), GetParam().wantCurrent) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Scene, BoosterRun,
                         ::testing::Values(BoosterCase{"NoVideoReady", "no", "2", "no rewarded video ready"},
                                           BoosterCase{"VideoWatched", "yes", "3", "rewarded video: showing"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
