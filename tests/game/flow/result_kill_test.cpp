// A game killed with SIGKILL while it records level results, again and again: the store it
// leaves must hold the result of a whole number of levels, never a level counter ahead of the
// level index, the road map or the season.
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
#include "sdk/data/DataModel.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using KiteSDK::DataModel;

// The values a level's result writes, as the store holds them.
const char* const kResultKeys[] = {"CurrentLevel", "InGameLevel", "SeasonCount", "RoadMapStates", "IsKeyCollected"};

std::string ResultState(const engine::PreferenceStore& store) {
  std::string out;
  for (const char* key : kResultKeys) out += std::string(key) + "=" + store.EntryText(key) + " ";
  return out;
}

// Result number i: mostly wins, every fourth a loss (some of them at a final match).
void RecordResult(int i) {
  if (i % 4 == 3)
    GameManager::RecordLoss();
  else
    GameManager::RecordWin();
}

void OpenGameStore(const fs::path& dir) {
  DataModel::Unload();
  engine::PreferenceStore::Open(dir);
  DataModel::CurrentLevel().Value();  // the catalogue, built as the game's start-up builds it
}

constexpr int kMostResults = 300;

// The writer: a game that records results as fast as it can, saying after each one (and once
// before the first) that it is done, up to kMostResults; then it waits to be killed.
[[noreturn]] void RunWriter(const fs::path& dir, int ackFd) {
  try {
    OpenGameStore(dir);
    for (int i = -1; i < kMostResults; ++i) {
      if (i >= 0) RecordResult(i);
      if (write(ackFd, &i, sizeof i) != sizeof i) _exit(3);
    }
    for (;;) pause();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "writer failed: %s\n", e.what());
    _exit(2);
  }
}

TEST(LevelResultKill, AKilledGameKeepsAWholeNumberOfResults) {
  testsupport::TempDirectory dir;
  // What the store holds after each number of results, from the same code run here first.
  std::vector<std::string> after;
  {
    OpenGameStore(dir.path() / "oracle");
    after.push_back(ResultState(engine::PreferenceStore::Current()));
    for (int i = 0; i < kMostResults + 1; ++i) {
      RecordResult(i);
      after.push_back(ResultState(engine::PreferenceStore::Current()));
    }
    DataModel::Unload();
    engine::PreferenceStore::Close();
  }

  const unsigned seed = std::random_device{}();
  std::printf("kill-timing seed %u\n", seed);
  std::mt19937 random(seed);
  constexpr int kRounds = 60;
  int betweenAcks = 0;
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
    // Wait for the catalogue and a few results, then kill within a few milliseconds, so the kill
    // lands among the writes of results however slow the machine is.
    const int waitFor = std::uniform_int_distribution<int>(0, 20)(random);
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
    const int results = acks - 1;  // the first acknowledgement is the catalogue's
    ASSERT_LE(results, kMostResults);

    engine::PreferenceStore reopened(store);
    const std::string found = ResultState(reopened);
    const bool whole =
        found == after[static_cast<std::size_t>(results)] || found == after[static_cast<std::size_t>(results) + 1];
    EXPECT_TRUE(whole) << results << " results acknowledged; the store holds " << found << "\nafter " << results << ": "
                       << after[static_cast<std::size_t>(results)] << "\nafter " << results + 1 << ": "
                       << after[static_cast<std::size_t>(results) + 1];
    if (found == after[static_cast<std::size_t>(results) + 1]) ++betweenAcks;
  }
  std::printf("%d rounds, %d kills after a result landed but before its acknowledgement\n", kRounds, betweenAcks);
}

}  // namespace
