// What the game-event trace costs: a level played headless from its first touch for thirty
// seconds of game time, without and with --trace, and one traced event on its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "scene/level/GameBuilder.h"
#include "sdk/data/DataModel.h"

namespace {

const std::filesystem::path kScratch =
    std::filesystem::temp_directory_path() / ("courtdash-trace-bench-" + std::to_string(::getpid()));

constexpr double kFrame = 1.0 / 60.0;

void Frame(engine::World& world) {
  engine::Input::BeginFrame();
  world.Frame(kFrame);
}

/// Waits out the splash and gives the first touch.
void StartPlaying(engine::World& world) {
  while (GameManager::gameState != GameStates::BeforeStart) Frame(world);
  engine::Input::BeginFrame();
  engine::Input::PointerDown(0, {540, 600});
  world.Frame(kFrame);
  engine::Input::BeginFrame();
  engine::Input::PointerUp(0, {540, 600});
  world.Frame(kFrame);
}

// Arg 0: no trace; arg 1: --trace to a file. Each iteration is one fresh game, the first level
// played for 1800 frames (the next one touched off when it ends), the store and trace included.
void BM_LevelRun(benchmark::State& state) {
  const bool traced = state.range(0) == 1;
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  std::uintmax_t bytes = 0;
  double playedMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(kScratch);
    std::filesystem::create_directories(kScratch);
    if (traced) engine::Trace::Open((kScratch / "trace.jsonl").string());
    engine::PreferenceStore::Open(kScratch / "store");
    engine::Random::InitState(1);
    {
      engine::World world;
      BuildGame(world, GameOptions{std::string(COURTDASH_SOURCE_DIR) + "/content"});
      StartPlaying(world);
      state.ResumeTiming();
      const auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < 1800; ++i) {
        if (GameManager::gameState == GameStates::BeforeStart) StartPlaying(world);
        Frame(world);
      }
      playedMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      state.PauseTiming();
    }
    KiteSDK::DataModel::Unload();
    engine::PreferenceStore::Close();
    engine::Trace::Close();
    if (traced) bytes = std::filesystem::file_size(kScratch / "trace.jsonl");
    state.ResumeTiming();
  }
  std::filesystem::remove_all(kScratch);
  state.counters["trace_bytes"] = static_cast<double>(bytes);
  state.counters["ms_per_frame"] = playedMs / (1800.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelRun)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// One line of the kind the game writes most (a power change), into a file.
void BM_TracedEvent(benchmark::State& state) {
  std::filesystem::create_directories(kScratch);
  engine::Trace::Open((kScratch / "event.jsonl").string());
  int i = 0;
  for (auto _ : state) {
    engine::Trace::Event("power").Int("amount", 1).Str("cause", "ball").Int("from", i).Int("to", i + 1).Int("step", 1);
    ++i;
  }
  engine::Trace::Close();
  std::filesystem::remove_all(kScratch);
}
BENCHMARK(BM_TracedEvent);

// The same site with no trace open: the branch every site pays in an ordinary run.
void BM_UntracedSite(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    if (engine::Trace::On()) engine::Trace::Event("power").Int("from", i);
    benchmark::DoNotOptimize(++i);
  }
}
BENCHMARK(BM_UntracedSite);

}  // namespace
