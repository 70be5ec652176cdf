// Track path queries as the runner and the level loader make them, on a winding track of about
// a kilometre (40 points): point and rotation at a distance every fixed step, closest point and
// closest distance at level load and landings, and building the path's arc-length table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/path/BezierPath.h"

namespace {
using engine::BezierPath;
using engine::PathPoint;
using engine::Vector3;

std::vector<PathPoint> Track() {
  std::vector<PathPoint> points;
  for (int i = 0; i < 40; ++i) {
    const float z = 25.0f * static_cast<float>(i);
    points.emplace_back(
        Vector3(12.0f * std::sin(0.35f * static_cast<float>(i)), 0.5f * std::sin(0.9f * static_cast<float>(i)), z));
  }
  return points;
}

void BM_PathBuild(benchmark::State& state) {
  const std::vector<PathPoint> points = Track();
  for (auto _ : state) {
    BezierPath path(points);
    benchmark::DoNotOptimize(path.length());
  }
}
BENCHMARK(BM_PathBuild)->Unit(benchmark::kMicrosecond);

// One fixed step of the runner: the point and the rotation at the distance travelled.
void BM_PathPointAndRotationAtDistance(benchmark::State& state) {
  const BezierPath path(Track());
  float d = 0.0f;
  for (auto _ : state) {
    d += 0.18f;
    if (d > path.length()) d = 0.0f;
    benchmark::DoNotOptimize(path.GetPointAtDistance(d));
    benchmark::DoNotOptimize(path.GetRotationAtDistance(d));
  }
}
BENCHMARK(BM_PathPointAndRotationAtDistance);

void BM_PathClosestDistance(benchmark::State& state) {
  const BezierPath path(Track());
  std::mt19937 random(3);
  std::uniform_real_distribution<float> along(0.0f, path.length());
  std::uniform_real_distribution<float> aside(-4.0f, 4.0f);
  std::vector<Vector3> queries;
  for (int i = 0; i < 256; ++i)
    queries.push_back(path.GetPointAtDistance(along(random)) + Vector3(aside(random), 0, 0));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(path.GetClosestDistanceAlongPath(queries[i++ % queries.size()]));
  state.counters["table_length"] = path.length();
}
BENCHMARK(BM_PathClosestDistance)->Unit(benchmark::kMicrosecond);

}  // namespace
