// Cost of the frame loop itself: callbacks, fixed steps and routines, without any back end.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/ComponentRef.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
struct Spinner : Component {
  void Update() override { transform().Rotate({0, 1, 0}); }
  void FixedUpdate() override { transform().Translate({0, 0, 0.01f}); }
};

Routine Pulse(Transform* t) {
  for (;;) {
    t->SetLocalScale(Vector3::one() * 1.01f);
    co_await WaitForSeconds(0.1);
  }
}

// A frame of a world with `range(0)` objects, each with a component and a routine, nested in
// chains of four so world poses are recomputed through parents.
void BM_Frame(benchmark::State& state) {
  World world;
  GameObject* parent = nullptr;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* g = GameObject::Create("o");
    if (parent && i % 4 != 0) g->transform().SetParent(&parent->transform());
    parent = g;
    auto* s = g->AddComponent<Spinner>();
    s->StartCoroutine(Pulse(&g->transform()));
  }
  for (auto _ : state) world.Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000)->Arg(5000);

// Reading a holder field through a ComponentRef (a lookup of the component's id), against the
// raw pointer it replaces, for `range(0)` live components.
void BM_ComponentRefGet(benchmark::State& state) {
  World world;
  std::vector<ComponentRef<Spinner>> refs;
  for (int i = 0; i < state.range(0); ++i) refs.push_back(GameObject::Create("o")->AddComponent<Spinner>());
  for (auto _ : state)
    for (const auto& r : refs) benchmark::DoNotOptimize(r.Get());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComponentRefGet)->Arg(100)->Arg(5000);

void BM_RawPointerGet(benchmark::State& state) {
  World world;
  std::vector<Spinner*> refs;
  for (int i = 0; i < state.range(0); ++i) refs.push_back(GameObject::Create("o")->AddComponent<Spinner>());
  for (auto _ : state)
    for (Spinner* r : refs) benchmark::DoNotOptimize(r);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawPointerGet)->Arg(100)->Arg(5000);
}  // namespace
