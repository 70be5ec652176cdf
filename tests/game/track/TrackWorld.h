#pragma once
// A world for the track objects' tests: a fresh preference store, the track prefabs, and on
// request the real game manager and runner, so power changes are the runner's own. Frames run on
// a fixed 1/60 s clock.
#include <memory>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/scene/World.h"
#include "tests/support/TempStore.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class CharController;
class GameManager;
class PrefabRegistry;

namespace tracktest {

inline constexpr double kFrame = 1.0 / 60.0;

/// The animation content, loaded once per test program.
std::shared_ptr<engine::AnimationLibrary> Anims();

class TrackWorld {
 public:
  TrackWorld();
  ~TrackWorld();

  testsupport::TempStore store;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<PrefabRegistry> prefabs;
  GameManager* game = nullptr;
  CharController* runner = nullptr;

  engine::GameObject* Build(const std::string& prefab);
  /// The game manager and the runner, in play with `power` (set through the runner's own
  /// AddPower, from 0).
  void AddRunner(int power);
  /// The game manager and the runner at the start of a straight track along +z of `length`,
  /// running (the first touch's start): power 10, step 0.
  void StartRun(float length);
  /// A collider on an object tagged "Player" (what the runner's body is to a trigger), or, with
  /// `tag` "Untagged", anything else.
  engine::Collider& Toucher(const std::string& tag = "Player");
  void Frame();
  void Frames(int n);

 private:
  engine::GameObject* player_ = nullptr;
  engine::GameObject* other_ = nullptr;
};

}  // namespace tracktest
