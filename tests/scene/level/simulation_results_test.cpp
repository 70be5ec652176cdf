// What a headless run of the game decides must not depend on how fast the engine gets there: a
// scripted run of three levels (steering drags, taps through the result screens) leaves the same
// store values, runner state and poses of every collider, frame after frame, as it did when these
// values were recorded, in full frames and in simulation-only ones. A change here is a change of
// game results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/runner/CharController.h"
#include "scene/level/GameBuilder.h"
#include "sdk/data/DataModel.h"
#include "tests/scene/level/TestContent.h"
#include "tests/support/TempStore.h"

namespace {

using nlohmann::json;

/// FNV-1a over the bits of what a run decides.
struct Digest {
  std::uint64_t value = 14695981039346656037ull;
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) value = (value ^ b[i]) * 1099511628211ull;
  }
  void Int(std::int64_t v) { Bytes(&v, sizeof v); }
  void Float(float f) { Bytes(&f, sizeof f); }
  void Vec(engine::Vector3 v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
};

json Item(const char* type, float x, float z, json extra = json::object()) {
  json item = {{"type", type}, {"position", {x, 0, z}}, {"rotation", {0, 0, 0, 1}}};
  item.update(extra);
  return item;
}

/// A straight level with one of most kinds of track object: balls good and bad, a ball row,
/// barbells, a cone, standing and sliding defenders, a choice gate, a quiz gate and two hoops.
json MixedLevel() {
  json items = json::array();
  for (float z : {10.0f, 13.0f, 16.0f}) items.push_back(Item("Type_5", -1.0f, z, {{"collectable", "GOOD"}}));
  items.push_back(Item("Type_5", 1.5f, 19.0f, {{"collectable", "BAD"}}));
  items.push_back(Item("Type_10", 0.0f, 24.0f));
  items.push_back(Item("Type_1", 0.0f, 34.0f, {{"params", {{"choice", "train_or_sleep"}}}}));
  items.push_back(Item("Type_6", 1.0f, 44.0f, {{"collectable", "GOOD"}}));
  items.push_back(Item("Type_3", -2.0f, 50.0f));
  items.push_back(Item("Type_11", 0.0f, 58.0f, {{"hoopLevel", "ROOKIE"}}));
  items.push_back(Item("Type_4", 1.5f, 68.0f));
  items.push_back(Item("Type_2", 0.0f, 80.0f, {{"params", {{"quiz", "color_1"}}}}));
  items.push_back(Item("Type_12", -1.0f, 90.0f, {{"collectable", "BAD"}}));
  items.push_back(Item("Type_8", 0.0f, 100.0f));
  items.push_back(Item("Type_11", 0.0f, 112.0f, {{"hoopLevel", "SOPHOMORE"}}));
  const float length = 130.0f;
  return {{"name", "Mixed"},
          {"track", {{"points", {{0, 0, 0}, {0, 0, length * 0.5f}, {0, 0, length}}}}},
          {"finishPath", {{"points", {{0, 0, length}, {0, 0, length + 120}}}}},
          {"finish", {{"position", {0, 0, length}}, {"rotation", {0, 0, 0}}}},
          {"key", {{"at", 40}, {"x", 2}}},
          {"holders",
           {{{"name", "Items"}}, {{"name", "Placed"}, {"objects", {{{"prefab", "FinishLine"}, {"at", "end"}}}}}}},
          {"items", items}};
}

json MixedPools() {
  json pools = json::array();
  const std::pair<const char*, const char*> kinds[] = {
      {"Type_1", "ChoiceGate"},      {"Type_2", "QuizGate"}, {"Type_3", "Cone"},
      {"Type_4", "Defender"},        {"Type_5", "Ball"},     {"Type_6", "Barbell"},
      {"Type_8", "SlidingDefender"}, {"Type_10", "BallRow"}, {"Type_11", "Hoop"},
      {"Type_12", "BadBarbell"}};
  for (auto [type, prefab] : kinds) pools.push_back({{"type", type}, {"prefab", prefab}, {"size", 4}});
  return {{"pools", pools}};
}

struct RunResult {
  std::uint64_t digest;
  std::string finalState;  // readable, for the failure message
};

constexpr double kFrame = 1.0 / 60.0;

/// Plays `seconds` of the game from a fresh store: taps to start each level and through its
/// result, and while a level runs, a drag that sweeps left and right.
RunResult Play(const TestContent& content, double seconds, bool simulationOnly) {
  testsupport::TempStore store;
  engine::Random::InitState(7);
  engine::World world;
  world.SetSimulationOnly(simulationOnly);
  GameScene scene = BuildGame(world, GameOptions{content.path().string()});
  Digest d;
  bool held = false;
  const int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int f = 0; f < frames; ++f) {
    engine::Input::BeginFrame();
    const double t = f * kFrame;
    const bool playing = GameManager::gameState == GameStates::Play;
    const engine::Vector2 sweep{static_cast<float>(540.0 + 300.0 * std::sin(t * 1.3)), 600.0f};
    if (playing && !held) {
      engine::Input::PointerDown(0, sweep);
      held = true;
    } else if (playing) {
      engine::Input::PointerMove(0, sweep);
    } else if (held) {
      engine::Input::PointerUp(0, sweep);
      held = false;
    } else if (f % 90 == 0) {
      engine::Input::PointerDown(0, {540, 600});  // a tap, let go in the next frame
      held = true;
    }
    world.Frame(kFrame);
    if (f % 30 != 0) continue;
    d.Int(static_cast<int>(GameManager::gameState));
    if (CharController* r = CharController::Instance) {
      d.Int(r->totalPowerAmount);
      d.Int(r->powerStepCounter);
      d.Int(r->failCounter);
      d.Float(r->distanceOnPathTravelled);
      d.Vec(r->transform().position());
    }
    if (f % 300 != 0) continue;
    // Every collider that takes part, where physics sees it.
    for (engine::GameObject* g : world.AllObjects()) {
      if (!g->activeInHierarchy()) continue;
      for (engine::Collider* c : g->GetComponents<engine::Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        d.Vec(c->boundsMin());
        d.Vec(c->boundsMax());
      }
    }
  }
  using KiteSDK::DataModel;
  d.Int(DataModel::CurrentLevel().Value());
  d.Int(DataModel::GoldCount().Value());
  d.Int(DataModel::KeyCount().Value());
  std::ostringstream s;
  s << "state " << static_cast<int>(GameManager::gameState) << ", level " << DataModel::CurrentLevel().Value()
    << ", gold " << DataModel::GoldCount().Value() << ", keys " << DataModel::KeyCount().Value() << ", road map";
  for (int v : DataModel::RoadMapStates().Value()) s << ' ' << v;
  if (CharController* r = CharController::Instance)
    s << ", power " << r->totalPowerAmount << ", distance " << r->distanceOnPathTravelled;
  s << ", physics steps " << world.GetSystem<engine::PhysicsSystem>().stepCount();
  engine::Input::Reset();
  return {d.value, s.str()};
}

class SimulationResults : public ::testing::TestWithParam<bool> {};

TEST_P(SimulationResults, ThreeScriptedLevelsEndAsRecorded) {
  TestContent content;
  content.WritePools(MixedPools());
  content.WriteLevels(6, MixedLevel());
  const RunResult run = Play(content, 46.0, GetParam());
  // Recorded with the engine before its headless frame was made cheaper. The digest follows the
  // animation content (bones carry colliders): after the clips were re-authored it was recorded
  // again on that older engine with the new clips, and the cheaper frame gives the same.
  EXPECT_EQ(run.finalState,
            "state 5, level 2, gold 60, keys 0, road map 1 1 -1 -1 -1 -1 -1 -1 -1 -1, power 45, distance 142.022, "
            "physics steps 2292");
  EXPECT_EQ(run.digest, 0x6c2724a38a67899eu) << std::hex << "digest 0x" << run.digest;
}

INSTANTIATE_TEST_SUITE_P(Frames, SimulationResults, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "SimulationOnly" : "Full"); });

}  // namespace
