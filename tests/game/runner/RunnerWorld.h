#pragma once
// A small world around the real runner for its scenario tests: the game manager (with a fresh
// preference store), the runner prefab and its camera rig on a straight track, and a frame pump
// that feeds scripted touches the way the headless platform does. Track and end-game objects are
// built from their real prefabs when a test needs them.
#include <memory>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/input/TouchScript.h"
#include "engine/path/BezierPath.h"
#include "engine/scene/World.h"
#include "tests/support/TempStore.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class CharController;
class GameManager;
class PrefabRegistry;
class SmoothCamFollower;

namespace runnertest {

inline constexpr double kFrame = 1.0 / 60.0;

class RunnerWorld {
 public:
  /// `trackLength`: a straight track along +z from the origin.
  explicit RunnerWorld(float trackLength = 300.0f);
  ~RunnerWorld();

  testsupport::TempStore store;
  std::unique_ptr<engine::World> world;
  std::shared_ptr<engine::AnimationLibrary> anims;
  std::unique_ptr<PrefabRegistry> prefabs;  // the track, end-game and runner prefabs
  GameManager* game = nullptr;
  CharController* runner = nullptr;
  SmoothCamFollower* camera = nullptr;
  engine::GameObject* runnerRoot = nullptr;
  std::shared_ptr<const engine::BezierPath> track;
  double now = 0.0;

  /// The level start the loader gives: paths, OnLevelInit, then the start screen (BeforeStart).
  void StartScreen();
  /// Plays `script` (times relative to now) from the next frame on.
  void Touches(const std::string& script);
  /// A touch down at (x, y) at once, held; Release() lets go.
  void TouchDown(float x, float y);
  void DragTo(float x, float y);
  void Release();
  /// The first touch of the level (down and up again), which starts the run.
  void FirstTouch();
  /// One frame of 1/60 s: input, then the world.
  void Frame();
  void Frames(int n);
  void Seconds(double s);
  /// Runs frames until `pred` holds or `maxSeconds` of frame time passed; true when it held.
  template <class Pred>
  bool RunUntil(Pred pred, double maxSeconds) {
    for (double t = 0.0; t < maxSeconds; t += kFrame) {
      if (pred()) return true;
      Frame();
    }
    return pred();
  }

  /// Builds a registered prefab at distance `z` along the track (world position (x, 0, z)).
  engine::GameObject* Place(const std::string& prefab, float z, float x = 0.0f);
  engine::Animator* ActiveAnimator() const;
  std::string ActiveState() const;
  /// Index of the active model in chars (-1 when none).
  int ActiveModel() const;

 private:
  engine::TouchScript script_;
  double scriptStart_ = 0.0;
};

}  // namespace runnertest
