// The SDK's timing and motion helpers under load: a frame with 200 Utils moves running (the
// coin flights and interface slides of a busy screen), the cost of one KiteTween move with both
// callbacks, and a frame while 1000 wall-clock delays wait.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/utils/Utils.h"
#include "sdk/motion/KiteTween.h"
#include "sdk/motion/Timer.h"

namespace {

struct Host : engine::Component {};

void BM_Frame200UtilsMoves(benchmark::State& state) {
  engine::Application::SetPlaying(true);
  engine::World world;
  auto* host = world.Create("Host")->AddComponent<Host>();
  std::vector<engine::GameObject*> coins;
  for (int i = 0; i < 200; ++i) coins.push_back(world.Create("Coin" + std::to_string(i)));
  for (engine::GameObject* c : coins)
    host->StartCoroutine(Utils::MoveTo(
        *c, {1, 2, 3}, 1e6f, 0.0f, nullptr, nullptr, [] {}, false));
  for (auto _ : state) world.Frame(1.0 / 60.0);
  engine::Application::SetPlaying(false);
}
BENCHMARK(BM_Frame200UtilsMoves);

void BM_KiteTweenMoveWithCallbacks(benchmark::State& state) {
  engine::Application::SetPlaying(true);
  engine::World world;
  engine::GameObject* obj = world.Create("Tweened");
  auto p = std::make_shared<KiteSDK::TweenParams<int>>();
  p->to3D = engine::Vector3(1, 2, 3);
  p->onStart = [](int) {};
  p->onComplete = [](int) {};
  int n = 0;
  for (auto _ : state) {
    KiteSDK::KiteTween::MoveTo(*obj, p);
    // Keep the object's tween list and the pending delays from growing without bound.
    if (++n % 64 == 0) {
      state.PauseTiming();
      KiteSDK::KiteTween::ForceStopTween(*obj);
      world.delays().Clear();
      state.ResumeTiming();
    }
  }
  engine::Application::SetPlaying(false);
}
BENCHMARK(BM_KiteTweenMoveWithCallbacks);

void BM_FrameWith1000PendingDelays(benchmark::State& state) {
  engine::Application::SetPlaying(true);
  engine::World world;
  std::vector<std::shared_ptr<KiteSDK::KiteCoroutine>> pending;
  for (int i = 0; i < 1000; ++i) pending.push_back(KiteSDK::Timer::RunAfter(1e6f, [] {}));
  for (auto _ : state) world.Frame(1.0 / 60.0);
  engine::Application::SetPlaying(false);
}
BENCHMARK(BM_FrameWith1000PendingDelays);

}  // namespace
