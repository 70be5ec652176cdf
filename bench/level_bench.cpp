// The game's cost headless: one frame of a level being played (median and 95th percentile over
// the frames of a whole run), a level torn down and built again, the whole game built and torn
// down, and twenty levels played through as one run (simulated seconds per CPU second).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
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

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

/// Twenty levels headless, as a run of the program plays them: the game built, each level
/// started with a tap, steered by a drag sweeping left and right, and tapped through its result.
/// `speed_x` is simulated seconds per process CPU second, game build and level loads included.
void BM_TwentyLevels(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) {
    const double cpu0 = ProcessCpuSeconds();
    engine::Random::InitState(3);
    std::int64_t frames = 0;
    {
      engine::World world;
      world.SetSimulationOnly(true);  // as the headless program runs
      BuildGame(world, GameOptions{std::string(COURTDASH_SOURCE_DIR) + "/content"});
      KiteSDK::DataModel::CurrentLevel().SetValue(0);
      KiteSDK::DataModel::InGameLevel().SetValue(0);
      int starts = 0;
      bool held = false, wasPlaying = false;
      // Twenty level starts, or an hour of game time if something keeps a level from ending.
      for (; starts <= 20 && frames < 60 * 3600; ++frames) {
        engine::Input::BeginFrame();
        const bool playing = GameManager::gameState == GameStates::Play;
        if (playing && !wasPlaying) ++starts;
        wasPlaying = playing;
        const engine::Vector2 sweep{static_cast<float>(540.0 + 300.0 * std::sin(frames * kFrame * 1.3)), 600.0f};
        if (playing && !held) {
          engine::Input::PointerDown(0, sweep);
          held = true;
        } else if (playing) {
          engine::Input::PointerMove(0, sweep);
        } else if (held) {
          engine::Input::PointerUp(0, sweep);
          held = false;
        } else if (frames % 90 == 0) {
          engine::Input::PointerDown(0, {540, 600});
          held = true;
        }
        world.Frame(kFrame);
      }
    }
    const double cpu = ProcessCpuSeconds() - cpu0;
    const double simulated = static_cast<double>(frames) * kFrame;
    state.counters["simulated_s"] = simulated;
    state.counters["speed_x"] = simulated / cpu;
    state.counters["us_per_frame"] = cpu * 1e6 / static_cast<double>(frames);
  }
}
BENCHMARK(BM_TwentyLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
