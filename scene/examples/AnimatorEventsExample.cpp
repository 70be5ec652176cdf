/*
 * Shows that events written into an animation clip reach a component. Build puts an Animator and a
 * BeatCounter on one object, and the looping clip moves that object's child by its name, "Ball".
 * The events arrive in the counter's OnAnimationEvent, which logs them and recolours the ball.
 * Facts later judges that log through counter_, so it has something to report only once the
 * animation has run.
 */
#include "scene/examples/AnimatorEventsExample.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "scene/examples/ExampleKit.h"
#include "scene/examples/ProbeSheet.h"

using namespace engine;
using namespace example_kit;

/// Hears the clip's events: notes them and tints the ball by the last one.
class BeatCounter : public Component {
 public:
  std::string TypeName() const override { return "BeatCounter"; }
  std::vector<std::string> heard;
  ComponentRef<MeshRenderer> ball;
  // Any name but "Up" gives the orange tint. The log is not trimmed, because Facts checks the
  // order from the first entry on.
  void OnAnimationEvent(std::string_view name) override {
    heard.emplace_back(name);
    MaterialPropertyBlock tint;
    tint.SetColor("_Color", name == "Up" ? Color::Hex(0xFFD23F) : Color::Hex(0xF07A24));
    if (MeshRenderer* r = ball.Get()) r->SetPropertyBlock(tint);
  }
};

namespace {
// One second a pass: up in the first half, down in the second; an event at each turn.
constexpr const char* kBounce = R"({"name": "Bounce", "length": 1.0, "loop": true,
  "curves": [{"target": "Ball", "property": "position",
              "keys": [[0, 0, 0.5, 0], [0.5, 0, 2.5, 0], [1.0, 0, 0.5, 0]]}],
  "events": [{"time": 0.25, "name": "Up"}, {"time": 0.75, "name": "Down"}]})";
constexpr const char* kController = R"({"name": "Bouncer",
  "layers": [{"defaultState": "Bounce", "states": [{"name": "Bounce", "clip": "Bounce"}]}]})";
}  // namespace

void AnimatorEventsExample::Build(World& w) {
  Sun(w);
  Floor(w);
  camera_ = LookAt(w, {0, 2.6f, -7}, {0, 1.4f, 0});
  // The bouncer sits at 0.6, the top of the pedestal, so the clip's local heights of 0.5 to 2.5
  // put the ball between 1.1 and 3.1 in the world.
  GameObject* bouncer = Make(w, "Bouncer", nullptr, {0, 0.6f, 0});
  Solid(w, "Pedestal", nullptr, MeshFactory::Box(), Color::Hex(0x2F6BFF), {0, 0.3f, 0}, {1.6f, 0.6f, 1.6f});
  GameObject* ball = Solid(w, "Ball", &bouncer->transform(), MeshFactory::Sphere(), Color::Hex(0xF07A24), {0, 0.5f, 0});

  AnimationLibrary lib;
  // The clip goes into the library first, because the controller's state refers to it by the name
  // "Bounce".
  lib.AddClip(std::make_shared<AnimationClip>(AnimationClip::FromJson(kBounce, "examples/Bounce")));
  auto* animator = bouncer->AddComponent<Animator>();
  animator->SetController(AnimatorController::FromJson(kController, "examples/Bouncer", lib));
  auto* counter = bouncer->AddComponent<BeatCounter>();
  counter->ball = ball->GetComponent<MeshRenderer>();
  counter_ = counter;
}

void AnimatorEventsExample::AddProbes(ProbeSheet& sheet) const {
  // The ball moves; the pedestal under it does not.
  for (float x : {-0.5f, 0.0f, 0.5f}) sheet.Point("pedestal " + std::to_string(x), {x, 0.3f, -0.8f}, "blue");
  sheet.Region("floor", {200, 30, 140, 40}, "grey", 0.9f);  // the bottom of the screen, near the camera
}

std::vector<std::pair<std::string, bool>> AnimatorEventsExample::Facts() const {
  const BeatCounter* c = counter_.Get();
  // Four events span two passes, so the order is also checked across the loop's restart. Up, Down,
  // Up, Down passes; Up, Up, Down, Down fails at index 1. A lost counter or a shorter log gives
  // false.
  bool alternate = c && c->heard.size() >= 4;
  for (std::size_t i = 0; alternate && i < c->heard.size(); ++i) alternate = c->heard[i] == (i % 2 ? "Down" : "Up");
  return {{"the clip's events were heard", c && !c->heard.empty()}, {"in clip order, once per pass", alternate}};
}
