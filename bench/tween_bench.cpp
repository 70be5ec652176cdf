// One frame of the tween library with 200 tweens running at once (a coin flight of many coins
// plus interface moves), each on its own object.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

void BM_Advance200Tweens(benchmark::State& state) {
  World world;
  TweenSystem& tweens = world.GetSystem<TweenSystem>();
  std::vector<GameObject*> objects;
  for (int i = 0; i < 200; ++i) objects.push_back(world.Create("Coin" + std::to_string(i)));
  TweenArgs args;
  args.time = 1e6f;  // never ends while measured
  args.easeType = EaseType::EaseOutCubic;
  for (int i = 0; i < 200; ++i) {
    GameObject& g = *objects[static_cast<std::size_t>(i)];
    switch (static_cast<int>(state.range(0)) == 0 ? 0 : i % 3) {
      case 0:
        Tween::MoveTo(g, {1, 2, 3}, args);
        break;
      case 1:
        Tween::ScaleTo(g, {2, 2, 2}, args);
        break;
      default:
        Tween::RotateTo(g, {0, 180, 0}, args);
        break;
    }
  }
  std::int64_t frame = 1;
  for (auto _ : state) tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f, ++frame);
  state.counters["tweens"] = static_cast<double>(tweens.RunningCount());
}
BENCHMARK(BM_Advance200Tweens)->Arg(0)->Arg(1)->ArgNames({"mixed"})->Unit(benchmark::kMicrosecond);

}  // namespace
