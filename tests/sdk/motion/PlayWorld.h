#pragma once
// A world in play with one object whose component hosts routines, stepped at 60 frames a second.
#include <cstdint>
#include <functional>

#include "engine/loop/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace motiontest {

struct Host : engine::Component {};

class PlayWorld {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit PlayWorld(bool playing = true) {
    engine::Application::SetPlaying(playing);
    object = world.Create("Host");
    host = object->AddComponent<Host>();
  }
  ~PlayWorld() { engine::Application::SetPlaying(false); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  /// Frames until `done` holds (checked after each frame) or `maxFrames` ran; returns frames run.
  int FramesUntil(const std::function<bool()>& done, int maxFrames = 6000) {
    int n = 0;
    while (n < maxFrames && !done()) {
      world.Frame(kFrame);
      ++n;
    }
    return n;
  }
  static double Real() { return engine::Time::realtimeSinceStartup(); }
  static double Game() { return engine::Time::timeAsDouble(); }

  engine::World world;
  engine::GameObject* object = nullptr;
  Host* host = nullptr;
};

}  // namespace motiontest
