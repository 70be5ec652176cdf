// The game's persisted values: building the whole catalogue on a fresh install and on a store
// that already holds every entry, and one value write with its flush. Goals: a build well under
// 50 ms, a write well under 1 ms. Directories as in prefs_bench ($COURTDASH_BENCH_DIR, $TMPDIR,
// /tmp).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "sdk/data/DataModel.h"

namespace {
namespace fs = std::filesystem;
using KiteSDK::DataManipulation;
using KiteSDK::DataModel;
using KiteSDK::SharedArray;

fs::path MakeBenchDirectory() {
  const char* base = std::getenv("COURTDASH_BENCH_DIR");
  if (!base || !base[0]) base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/courtdash-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  return pattern;
}

void Forget(const fs::path& dir) {
  DataModel::Unload();
  engine::PreferenceStore::Close();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

void BM_CatalogueBuildFreshStore(benchmark::State& state) {
  // NOTE: the used stores are deleted after the run, not between iterations: deleting files
  // queues file-system journal work that the next timed sync would pay for.
  std::vector<fs::path> used;
  for (auto _ : state) {
    state.PauseTiming();
    used.push_back(MakeBenchDirectory());
    engine::PreferenceStore::Open(used.back());
    state.ResumeTiming();
    benchmark::DoNotOptimize(DataModel::GoldCount().Value());  // the first use builds all 86
    state.PauseTiming();
    DataModel::Unload();
    engine::PreferenceStore::Close();
    state.ResumeTiming();
  }
  for (const fs::path& dir : used) Forget(dir);
}
BENCHMARK(BM_CatalogueBuildFreshStore)->Unit(benchmark::kMillisecond);

void BM_CatalogueBuildFullStore(benchmark::State& state) {
  const fs::path dir = MakeBenchDirectory();
  engine::PreferenceStore::Open(dir);
  DataModel::GoldCount().SetValue(123456);
  // Store every array too (the cache holds each one's default after the build).
  for (const auto& [key, value] : DataManipulation::defaults) {
    // Copies of the shared arrays: saving replaces the cache entry they are read from.
    if (const auto* ints = std::any_cast<SharedArray<int>>(&value)) {
      SharedArray<int> array = *ints;
      DataManipulation::Save(key, array);
    } else if (const auto* texts = std::any_cast<SharedArray<std::string>>(&value)) {
      SharedArray<std::string> array = *texts;
      array->assign(10, "team");
      DataManipulation::Save(key, array);
    } else if (const auto* times = std::any_cast<SharedArray<KiteSDK::DateTime>>(&value)) {
      SharedArray<KiteSDK::DateTime> array = *times;
      DataManipulation::Save(key, array);
    }
  }
  state.counters["stored_keys"] = static_cast<double>(DataManipulation::defaults.size());
  for (auto _ : state) {
    state.PauseTiming();
    DataModel::Unload();
    engine::PreferenceStore::Close();
    engine::PreferenceStore::Open(dir);
    state.ResumeTiming();
    benchmark::DoNotOptimize(DataModel::GoldCount().Value());
  }
  Forget(dir);
}
BENCHMARK(BM_CatalogueBuildFullStore)->Unit(benchmark::kMillisecond);

void BM_ValueWriteWithFlush(benchmark::State& state) {
  const fs::path dir = MakeBenchDirectory();
  engine::PreferenceStore::Open(dir);
  DataModel::GoldCount().Value();
  int gold = 0;
  for (auto _ : state) DataModel::GoldCount().SetValue(++gold);
  Forget(dir);
}
BENCHMARK(BM_ValueWriteWithFlush)->Unit(benchmark::kMicrosecond);

void BM_ArrayElementWriteWithFlush(benchmark::State& state) {
  const fs::path dir = MakeBenchDirectory();
  engine::PreferenceStore::Open(dir);
  int amount = 0;
  for (auto _ : state) DataModel::AreaCurrentAmounts()[3] = ++amount;
  Forget(dir);
}
BENCHMARK(BM_ArrayElementWriteWithFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
