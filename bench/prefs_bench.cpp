// What a durable preference-store write costs beyond the disk's own sync. Each iteration makes
// one flushed store write and one bare 4 KiB write + fdatasync in the same directory (taking
// turns at going first), and the run reports the percentiles of both in microseconds, with the
// goal for the store's p95: within 2x the bare p95 plus 0.3 ms.
//
// The directory is a fresh one under $COURTDASH_BENCH_DIR (default $TMPDIR, then /tmp), so
// point it at the disk you want to measure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchDirectory {
 public:
  BenchDirectory() {
    const char* base = std::getenv("COURTDASH_BENCH_DIR");
    if (!base || !base[0]) base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/courtdash-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
  }
  ~BenchDirectory() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t i = std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
  return values[i];
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_StoreWriteVersusBareSync(benchmark::State& state) {
  BenchDirectory dir;
  engine::PreferenceStore store(dir.path());
  // A store the size of the game's: 86 entries of mixed kinds.
  for (int i = 0; i < 86; ++i) {
    const std::string key = "key" + std::to_string(i);
    if (i % 3 == 0) store.SetInt(key, i);
    if (i % 3 == 1) store.SetFloat(key, static_cast<float>(i) / 3.0f);
    if (i % 3 == 2) store.SetString(key, "0,0,0,0,0,0,0,0,0,0");
  }
  const fs::path bare = dir.path() / "bare.bin";
  const int fd = ::open(bare.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    state.SkipWithError("cannot create the bare sync file");
    return;
  }
  std::vector<char> block(4096, 'x');
  if (::pwrite(fd, block.data(), block.size(), 0) != 4096 || ::fdatasync(fd) != 0) {
    state.SkipWithError("bare write failed");
    ::close(fd);
    return;
  }

  std::vector<double> storeTimes;
  std::vector<double> bareTimes;
  int n = 0;
  auto storeWrite = [&] {
    const Clock::time_point t0 = Clock::now();
    store.SetInt("GoldCount", n);
    store.Flush();
    storeTimes.push_back(Micros(Clock::now() - t0));
  };
  auto bareWrite = [&] {
    block[0] = static_cast<char>(n);
    const Clock::time_point t0 = Clock::now();
    if (::pwrite(fd, block.data(), block.size(), 0) != 4096 || ::fdatasync(fd) != 0)
      state.SkipWithError("bare write failed");
    bareTimes.push_back(Micros(Clock::now() - t0));
  };
  for (auto _ : state) {
    if (n % 2 == 0) {
      storeWrite();
      bareWrite();
    } else {
      bareWrite();
      storeWrite();
    }
    ++n;
  }
  ::close(fd);

  const double bareP95 = Percentile(bareTimes, 0.95);
  state.counters["store_p50_us"] = Percentile(storeTimes, 0.50);
  state.counters["store_p95_us"] = Percentile(storeTimes, 0.95);
  state.counters["store_p99_us"] = Percentile(storeTimes, 0.99);
  state.counters["bare_p50_us"] = Percentile(bareTimes, 0.50);
  state.counters["bare_p95_us"] = bareP95;
  state.counters["bare_p99_us"] = Percentile(bareTimes, 0.99);
  state.counters["goal_p95_us"] = 2.0 * bareP95 + 300.0;
}
BENCHMARK(BM_StoreWriteVersusBareSync)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Opening a store of the game's size (the inspection, the connection and loading every entry).
void BM_StoreOpen(benchmark::State& state) {
  BenchDirectory dir;
  {
    engine::PreferenceStore store(dir.path());
    for (int i = 0; i < 86; ++i) store.SetString("key" + std::to_string(i), "0,0,0,0,0,0,0,0,0,0");
  }
  for (auto _ : state) {
    engine::PreferenceStore store(dir.path());
    benchmark::DoNotOptimize(store.HasKey("key1"));
  }
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
