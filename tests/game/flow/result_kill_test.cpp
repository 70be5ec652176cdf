// A game killed with SIGKILL while it records level results and books their gold, again and
// again: the store it leaves must hold a whole number of those steps (never a level counter
// ahead of the level index, the road map or the season), and once the game starts again every
// won level's gold is booked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/PendingGold.h"
#include "sdk/data/DataModel.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using KiteSDK::DataModel;

// The values a level's result and its gold booking write, as the store holds them.
const char* const kResultKeys[] = {"CurrentLevel",   "InGameLevel", "SeasonCount",    "RoadMapStates",
                                   "IsKeyCollected", "GoldCount",   PendingGold::kKey};

std::string ResultState(const engine::PreferenceStore& store) {
  std::string out;
  for (const char* key : kResultKeys) out += std::string(key) + "=" + store.EntryText(key) + " ";
  return out;
}

constexpr int kLevels = 200;

// Level i: mostly won (gold 30 + i), every fourth lost (some of them at a final match).
bool Won(int level) { return level % 4 != 3; }

// The steps the game takes per level: its result, then, for a won level, the booking of its
// gold by the level-end chain. Returns the gold the step earned.
std::vector<std::pair<int, bool>> Steps() {
  std::vector<std::pair<int, bool>> steps;  // level, is the booking
  for (int level = 0; level < kLevels; ++level) {
    steps.emplace_back(level, false);
    if (Won(level)) steps.emplace_back(level, true);
  }
  return steps;
}

int TakeStep(const std::pair<int, bool>& step) {
  const auto [level, booking] = step;
  if (booking) {
    PendingGold::Book(0, "level");
    return 0;
  }
  if (!Won(level)) {
    GameManager::RecordLoss();
    return 0;
  }
  GameManager::RecordWin(30 + level);
  return 30 + level;
}

void OpenGameStore(const fs::path& dir) {
  DataModel::Unload();
  engine::PreferenceStore::Open(dir);
  DataModel::CurrentLevel().Value();  // the catalogue, built as the game's start-up builds it
}

// The writer: a game that takes the steps as fast as it can, saying after each one (and once
// before the first) that it is done; after the last it waits to be killed.
[[noreturn]] void RunWriter(const fs::path& dir, int ackFd) {
  try {
    OpenGameStore(dir);
    const auto steps = Steps();
    for (int i = -1; i < static_cast<int>(steps.size()); ++i) {
      if (i >= 0) TakeStep(steps[static_cast<std::size_t>(i)]);
      if (write(ackFd, &i, sizeof i) != sizeof i) _exit(3);
    }
    for (;;) pause();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "writer failed: %s\n", e.what());
    _exit(2);
  }
}

TEST(LevelResultKill, AKilledGameKeepsWholeStepsAndBooksEveryWonLevelsGoldOnItsNextStart) {
  testsupport::TempDirectory dir;
  const auto steps = Steps();
  // What the store holds after each number of steps, from the same code run here first, and the
  // gold earned by then (booked or pending).
  std::vector<std::string> after;
  std::vector<int> earned{0};
  {
    OpenGameStore(dir.path() / "oracle");
    after.push_back(ResultState(engine::PreferenceStore::Current()));
    for (const auto& step : steps) {
      earned.push_back(earned.back() + TakeStep(step));
      after.push_back(ResultState(engine::PreferenceStore::Current()));
    }
    DataModel::Unload();
    engine::PreferenceStore::Close();
  }

  const unsigned seed = std::random_device{}();
  std::printf("kill-timing seed %u\n", seed);
  std::mt19937 random(seed);
  constexpr int kRounds = 60;
  int betweenAcks = 0, pendingAtKill = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path store = dir.path() / ("round" + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(store, fds[1]);
    }
    close(fds[1]);
    // Wait for the catalogue and a few steps, then kill within a few milliseconds, so the kill
    // lands among the writes however slow the machine is.
    const int waitFor = std::uniform_int_distribution<int>(0, 30)(random);
    int acks = 0, ack = 0;
    while (acks < waitFor + 1 && read(fds[0], &ack, sizeof ack) == sizeof ack) ++acks;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended on its own, status " << status;
    while (read(fds[0], &ack, sizeof ack) == sizeof ack) ++acks;
    close(fds[0]);
    ASSERT_GE(acks, 1) << "the writer never built its catalogue";
    const std::size_t done = static_cast<std::size_t>(acks - 1);  // the first acknowledgement is the catalogue's
    ASSERT_LE(done, steps.size());

    std::size_t at = done;
    {
      engine::PreferenceStore reopened(store);
      const std::string found = ResultState(reopened);
      const bool inFlightLanded = done < steps.size() && found == after[done + 1];
      ASSERT_TRUE(found == after[done] || inFlightLanded)
          << done << " steps acknowledged; the store holds " << found << "\nafter " << done << ": " << after[done]
          << (done < steps.size() ? "\nafter " + std::to_string(done + 1) + ": " + after[done + 1] : "");
      if (inFlightLanded) {
        ++betweenAcks;
        at = done + 1;
      }
      if (reopened.HasKey(PendingGold::kKey)) ++pendingAtKill;
    }
    // The next start, as the game manager makes it: what was earned is booked.
    OpenGameStore(store);
    GameManager::BookGoldOfTheLastRun();
    EXPECT_EQ(DataModel::GoldCount().Value(), earned[at]) << at << " steps";
    EXPECT_FALSE(PendingGold::Has());
    DataModel::Unload();
    engine::PreferenceStore::Close();
  }
  std::printf("%d rounds, %d kills after a step landed but before its acknowledgement, %d with gold pending\n", kRounds,
              betweenAcks, pendingAtKill);
}

}  // namespace
