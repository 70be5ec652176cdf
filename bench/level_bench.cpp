// The game's cost headless: one frame of a level being played (median and 95th percentile over
// the frames of a whole run), a level torn down and built again, and the whole game built and
// torn down.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "scene/level/GameBuilder.h"
#include "sdk/data/DataModel.h"

namespace {

/// A scratch store for the run, so benchmarks never touch a player's progress.
struct BenchStore {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("courtdash-bench-" + std::to_string(::getpid()));
  BenchStore() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    std::filesystem::remove_all(dir);
    engine::PreferenceStore::Open(dir);
  }
  ~BenchStore() {
    KiteSDK::DataModel::Unload();
    engine::PreferenceStore::Close();
    std::filesystem::remove_all(dir);
  }
};

constexpr double kFrame = 1.0 / 60.0;

void Frames(engine::World& world, int n) {
  for (int i = 0; i < n; ++i) {
    engine::Input::BeginFrame();
    world.Frame(kFrame);
  }
}

/// Waits out the splash and gives the first touch.
void StartPlaying(engine::World& world) {
  while (GameManager::gameState != GameStates::BeforeStart) Frames(world, 1);
  engine::Input::BeginFrame();
  engine::Input::PointerDown(0, {540, 600});
  world.Frame(kFrame);
  engine::Input::BeginFrame();
  engine::Input::PointerUp(0, {540, 600});
  world.Frame(kFrame);
}

void BM_LevelFrame(benchmark::State& state) {
  BenchStore store;
  engine::Random::InitState(1);
  engine::World world;
  BuildGame(world, GameOptions{std::string(COURTDASH_SOURCE_DIR) + "/content"});
  StartPlaying(world);
  std::vector<double> ms;
  for (auto _ : state) {
    // A frame of play; when a level ends the next one is touched off, so every frame measured is
    // one of a level being run or handed over.
    if (GameManager::gameState == GameStates::BeforeStart) {
      state.PauseTiming();
      StartPlaying(world);
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    engine::Input::BeginFrame();
    world.Frame(kFrame);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
  }
}
// 1800 frames: thirty seconds of play, about one level.
BENCHMARK(BM_LevelFrame)->Iterations(1800)->Unit(benchmark::kMillisecond);

void BM_LevelTeardownAndLoad(benchmark::State& state) {
  BenchStore store;
  engine::World world;
  BuildGame(world, GameOptions{std::string(COURTDASH_SOURCE_DIR) + "/content"});
  Frames(world, 2);  // start-up builds the first level
  LevelManager& levels = *LevelManager::instance;
  int next = 0;
  for (auto _ : state) {
    next = (next + 1) % levels.GetLevelCount();
    KiteSDK::DataModel::InGameLevel().SetValue(next);
    levels.RefreshLevel();
    levels.LoadLevel();
  }
}
BENCHMARK(BM_LevelTeardownAndLoad)->Unit(benchmark::kMillisecond);

void BM_GameBuildAndTeardown(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) {
    engine::World world;
    BuildGame(world, GameOptions{std::string(COURTDASH_SOURCE_DIR) + "/content"});
    Frames(world, 2);
  }
}
BENCHMARK(BM_GameBuildAndTeardown)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
