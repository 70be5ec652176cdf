// Cost of feeding touches: a script or a driver that puts down finger after finger and never
// lifts one must cost the same per touch however many came before.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"

using namespace engine;

namespace {

// `range(0)` downs with distinct fingers in one frame; the time per item must not grow with it.
void BM_DistinctFingersDown(benchmark::State& state) {
  for (auto _ : state) {
    Input::Reset();
    Input::BeginFrame();
    for (int finger = 0; finger < state.range(0); ++finger) Input::PointerDown(finger, {1, 1});
    benchmark::DoNotOptimize(Input::touchCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Input::Reset();
}
BENCHMARK(BM_DistinctFingersDown)->Arg(1000)->Arg(100000)->Arg(1000000);

// Parsing a script of `range(0)` lines.
void BM_ParseTouchScript(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += "0.5 540 400 down " + std::to_string(i) + "\n";
  for (auto _ : state) benchmark::DoNotOptimize(TouchScript::Parse(text, "bench").events().size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseTouchScript)->Arg(100000);

}  // namespace
