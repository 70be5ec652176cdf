// One physics step of a track scene: 40 trigger volumes, a runner sweeping through them and a
// 15-body humanoid ragdoll falling (it is lifted back up every 40 steps, outside the timing).
// And one step of a track as a level has it: sixteen defenders standing in their own triggers,
// their kinematic bones swaying every step as an animation moves them, gates and a runner.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Rig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

struct Scene {
  World world;
  PhysicsSystem& physics = world.GetSystem<PhysicsSystem>();
  GameObject* runner = nullptr;
  GameObject* defender = nullptr;
  std::vector<Rigidbody*> bones;
  std::vector<std::pair<Transform*, std::pair<Vector3, Quaternion>>> bindPose;

  Scene() {
    physics.EnableGroundPlane(0.0f);
    for (int i = 0; i < 40; ++i) {
      GameObject* t = world.Create("Trigger" + std::to_string(i));
      t->transform().SetPosition({static_cast<float>(i % 3) - 1.0f, 0.5f, 2.0f + 2.5f * static_cast<float>(i)});
      auto* box = t->AddComponent<BoxCollider>();
      box->SetSize({1.5f, 1, 0.2f});
      box->SetIsTrigger(true);
    }
    runner = world.Create("Runner");
    runner->AddComponent<BoxCollider>()->SetSize({0.6f, 1.8f, 0.4f});
    runner->AddComponent<Rigidbody>()->SetIsKinematic(true);

    AnimationLibrary lib;
    lib.LoadDirectory(std::string(COURTDASH_SOURCE_DIR) + "/content/anim");
    defender = world.Create("Defender");
    defender->transform().SetPosition({0, 2, 30});
    lib.FindRig("humanoid")->Build(defender->transform());
    bones = RagdollBuilder::Build(defender->transform(), *lib.FindRig("humanoid"));
    for (Rigidbody* b : bones)
      bindPose.push_back({&b->transform(), {b->transform().localPosition(), b->transform().localRotation()}});
    physics.FixedStep(0.02f);  // bodies enter the simulation
    Drop();
  }
  // Back up in the bind pose, then let go.
  void Drop() {
    for (Rigidbody* b : bones) b->SetIsKinematic(true);
    physics.FixedStep(0.02f);
    for (auto& [t, pose] : bindPose) {
      t->SetLocalPosition(pose.first);
      t->SetLocalRotation(pose.second);
    }
    physics.FixedStep(0.02f);
    for (Rigidbody* b : bones) {
      b->SetVelocity(Vector3::zero());
      b->SetIsKinematic(false);
    }
  }
};

void BM_FixedStep_40Triggers_FallingRagdoll(benchmark::State& state) {
  Scene scene;
  float z = 0.0f;
  int steps = 0;
  for (auto _ : state) {
    z += 13.0f * 0.02f;  // the runner at full speed
    if (z > 105.0f) z = 0.0f;
    scene.runner->transform().SetPosition({0, 0.9f, z});
    scene.physics.FixedStep(0.02f);
    if (++steps % 40 == 0) {
      state.PauseTiming();
      scene.Drop();
      state.ResumeTiming();
    }
  }
  state.counters["overlaps"] = static_cast<double>(scene.physics.OverlapCount());
}
BENCHMARK(BM_FixedStep_40Triggers_FallingRagdoll)->Unit(benchmark::kMicrosecond);

// One physics step of a crowd of 20 standing defenders (300 kinematic bones that the animation
// moves every step, touching each other and the ground) with, for arg 1, one more humanoid
// falling among them (lifted back up every 40 steps, outside the timing): what the bones of
// characters nothing dynamic touches cost Bullet.
void BM_FixedStep_KinematicCrowd(benchmark::State& state) {
  World world;
  PhysicsSystem& physics = world.GetSystem<PhysicsSystem>();
  physics.EnableGroundPlane(0.0f);
  AnimationLibrary lib;
  lib.LoadDirectory(std::string(COURTDASH_SOURCE_DIR) + "/content/anim");
  const Rig& rig = *lib.FindRig("humanoid");
  std::vector<Transform*> swaying;
  for (int i = 0; i < 20; ++i) {
    GameObject* g = world.Create("Defender" + std::to_string(i));
    g->transform().SetPosition({static_cast<float>(i % 4) * 1.5f - 2.25f, 0, 6.0f * static_cast<float>(i / 4)});
    rig.Build(g->transform());
    for (Rigidbody* b : RagdollBuilder::Build(g->transform(), rig)) swaying.push_back(&b->transform());
  }
  std::vector<Rigidbody*> faller;
  std::vector<std::pair<Transform*, std::pair<Vector3, Quaternion>>> bind;
  if (state.range(0) == 1) {
    GameObject* g = world.Create("Faller");
    g->transform().SetPosition({0, 0.5f, 12});
    rig.Build(g->transform());
    faller = RagdollBuilder::Build(g->transform(), rig);
    for (Rigidbody* b : faller)
      bind.push_back({&b->transform(), {b->transform().localPosition(), b->transform().localRotation()}});
  }
  auto drop = [&] {
    for (Rigidbody* b : faller) b->SetIsKinematic(true);
    physics.FixedStep(0.02f);
    for (auto& [t, pose] : bind) {
      t->SetLocalPosition(pose.first);
      t->SetLocalRotation(pose.second);
    }
    physics.FixedStep(0.02f);
    for (Rigidbody* b : faller) {
      b->SetVelocity(Vector3::zero());
      b->SetIsKinematic(false);
    }
  };
  physics.FixedStep(0.02f);
  drop();
  int steps = 0;
  for (auto _ : state) {
    // The animation: every bone turns a little each step.
    const Quaternion sway = Quaternion::Euler(0, 0, (steps % 20 < 10) ? 0.5f : -0.5f);
    for (Transform* t : swaying) t->SetLocalRotation(t->localRotation() * sway);
    physics.FixedStep(0.02f);
    if (++steps % 40 == 0) {
      state.PauseTiming();
      drop();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FixedStep_KinematicCrowd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct Track {
  World world;
  PhysicsSystem& physics = world.GetSystem<PhysicsSystem>();
  GameObject* runner = nullptr;
  std::vector<Transform*> hips;

  Track() {
    physics.EnableGroundPlane(0.0f);
    AnimationLibrary lib;
    lib.LoadDirectory(std::string(COURTDASH_SOURCE_DIR) + "/content/anim");
    const Rig& rig = *lib.FindRig("humanoid");
    for (int i = 0; i < 16; ++i) {
      GameObject* defender = world.Create("Defender" + std::to_string(i));
      defender->transform().SetPosition({static_cast<float>(i % 3) * 1.5f - 1.5f, 0, 10.0f + 6.0f * i});
      auto* trigger = defender->AddComponent<BoxCollider>();
      trigger->SetSize({1.3f, 2.0f, 0.9f});
      trigger->SetCenter({0, 1.0f, 0});
      trigger->SetIsTrigger(true);
      GameObject* model = world.Create("Model");
      model->transform().SetParent(&defender->transform(), false);
      rig.Build(model->transform());
      RagdollBuilder::Build(model->transform(), rig);  // kinematic bones, as the animator poses them
      for (Transform* c : model->transform().children()) hips.push_back(c);
    }
    for (int i = 0; i < 40; ++i) {
      GameObject* t = world.Create("Gate" + std::to_string(i));
      t->transform().SetPosition({static_cast<float>(i % 3) - 1.0f, 1.0f, 7.0f + 2.5f * static_cast<float>(i)});
      auto* box = t->AddComponent<BoxCollider>();
      box->SetSize({1.5f, 2, 0.2f});
      box->SetIsTrigger(true);
    }
    runner = world.Create("Runner");
    auto* body = runner->AddComponent<CapsuleCollider>();
    body->SetRadius(0.3f);
    body->SetHeight(1.8f);
    runner->AddComponent<Rigidbody>()->SetIsKinematic(true);
    physics.FixedStep(0.02f);  // bodies enter the simulation
  }
};

void BM_FixedStep_16StandingDefenders(benchmark::State& state) {
  auto track = std::make_unique<Track>();
  float z = 0.0f;
  int steps = 0;
  for (auto _ : state) {
    z += 13.0f * 0.02f;  // the runner at full speed
    if (z > 105.0f) z = 0.0f;
    track->runner->transform().SetPosition({0, 0.9f, z});
    // Every bone under the hips moves a little, every step.
    const float sway = 4.0f * std::sin(0.1f * static_cast<float>(++steps));
    for (Transform* h : track->hips) h->SetLocalRotation(Quaternion::Euler(sway, 0, 0.5f * sway));
    track->physics.FixedStep(0.02f);
  }
  state.counters["overlaps"] = static_cast<double>(track->physics.OverlapCount());
}
BENCHMARK(BM_FixedStep_16StandingDefenders)->Unit(benchmark::kMicrosecond);

}  // namespace
