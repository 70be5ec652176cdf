/*
 * Test data for animation playback: the caller's AnimationLibrary is filled with three clips, then
 * a controller is built whose states name those clips. An EventLog on the animated object records
 * what the clips fire, in order. Tests work out expected poses and event counts from the lengths,
 * keys and event times written here, so changing a number means changing those expectations.
 */
#pragma once
// A small controller built from JSON text, and a component that notes the events it hears.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace anim_test {

struct EventLog : engine::Component {
  std::vector<std::string> heard;
  void OnAnimationEvent(std::string_view name) override { heard.emplace_back(name); }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& h : heard) n += h == name;
    return n;
  }
};

inline std::shared_ptr<const engine::AnimatorController> TestController(engine::AnimationLibrary& lib) {
  const char* clips[] = {
      R"({"name": "Jump", "length": 1.0,
          "curves": [{"target": "Bone", "property": "position", "keys": [[0, 0, 0, 0], [1.0, 0, 2, 0]]}],
          "events": [{"time": 0.0, "name": "Begin"}, {"time": 0.5, "name": "StartJump"},
                     {"time": 1.0, "name": "OnJumpEnded"}]})",
      R"({"name": "Run", "length": 0.4, "loop": true,
          "curves": [{"target": "Bone", "property": "position", "keys": [[0, 0, 0, 0], [0.4, 4, 0, 0]]}],
          "events": [{"time": 0.2, "name": "Step"}]})",
      R"({"name": "Turn", "length": 0.5,
          "curves": [{"target": "Bone/Ball", "property": "active", "keys": [[0, 0], [0.25, 1]]}],
          "events": [{"time": 0.5, "name": "SpinEnded"}]})",
  };
  int i = 0;
  // The clips go in before the controller is parsed, since its states refer to them by name.
  for (const char* c : clips)
    lib.AddClip(
        std::make_shared<engine::AnimationClip>(engine::AnimationClip::FromJson(c, "clip" + std::to_string(i++))));
  // Idle plays the Run clip at speed 0, so it stays on the first pose and never reaches Step at
  // 0.2 s. Jump has no next state, while Turn leads into Run.
  return engine::AnimatorController::FromJson(R"({
      "name": "Test", "parameters": {"Speed": 1.0},
      "layers": [{"defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "Run", "speed": 0.0},
        {"name": "Jump", "clip": "Jump"},
        {"name": "Run", "clip": "Run", "speedParameter": "Speed"},
        {"name": "Turn", "clip": "Turn", "next": "Run"},
        {"name": "Fall 2", "clip": "Jump"}]}]})",
                                              "controller", lib);
}

}  // namespace anim_test
