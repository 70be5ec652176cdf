// Frames of a crowd of figures on the humanoid rig playing the runner's run: the cost of posing
// when drawing reads every bone, when nothing reads the pose (the animators still keep their
// time and send their events), and, with the rig's kinematic ragdoll bodies on the bones as the
// track's defenders have them, when physics reads the bones it follows (its own step included).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr int kFigures = 20;

enum class Reader { EveryBone, Nobody, Physics };

void ReadAll(const Transform& t) {
  benchmark::DoNotOptimize(t.localToWorldMatrix());
  for (const Transform* c : t.children()) ReadAll(*c);
}

void BM_CrowdFrame(benchmark::State& state) {
  const auto reader = static_cast<Reader>(state.range(0));
  AnimationLibrary lib;
  lib.LoadDirectory(std::string(COURTDASH_SOURCE_DIR) + "/content/anim");
  World world;
  world.SetSimulationOnly(reader != Reader::EveryBone);
  std::vector<GameObject*> models;
  for (int i = 0; i < kFigures; ++i) {
    GameObject* model = world.Create("Model");
    model->transform().SetPosition({static_cast<float>(i % 4) * 3.0f, 0, static_cast<float>(i / 4) * 3.0f});
    lib.FindRig("humanoid")->Build(model->transform());
    if (reader == Reader::Physics) RagdollBuilder::Build(model->transform(), *lib.FindRig("humanoid"));
    auto* animator = model->AddComponent<Animator>();
    animator->SetController(lib.Controller("Runner"));
    animator->Play("RUN_Type_1", -1, static_cast<float>(i) / kFigures);
    models.push_back(model);
  }
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    if (reader == Reader::EveryBone)
      for (GameObject* m : models) ReadAll(m->transform());
  }
  state.SetItemsProcessed(state.iterations() * kFigures);
}
BENCHMARK(BM_CrowdFrame)->ArgName("reader")->Arg(0)->Arg(1)->Arg(2);

}  // namespace
