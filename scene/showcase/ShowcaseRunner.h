#pragma once
#include <memory>

#include "engine/path/BezierPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Transform;
}

/// Runs the showcase's humanoid along the road path, looping. The body's run cycle and the
/// dribble are animation clips (content/anim) that the model's Animator plays.
class ShowcaseRunner : public engine::Component {
 public:
  std::string TypeName() const override { return "ShowcaseRunner"; }
  std::shared_ptr<engine::BezierPath> path;
  float speed = 5.5f;  // units per second
  // NOTE: the run loops short of the choice gates, so they are always ahead in the picture.
  float loopStart = 6.0f;
  float distance = 8.0f;  // along the path
  float loopEnd = 21.0f;  // back to loopStart after this far
  void Update() override;
  /// Puts the runner at its distance along the path, facing along it.
  void Place();
};

/// Keeps the camera behind and above the runner, looking a little ahead of it.
class ShowcaseCamera : public engine::Component {
 public:
  std::string TypeName() const override { return "ShowcaseCamera"; }
  engine::ComponentRef<engine::Transform> target;  // the runner: another object
  void LateUpdate() override;
  void Place();
};

/// Restarts a particle burst every `period` seconds.
class ShowcaseBurster : public engine::Component {
 public:
  std::string TypeName() const override { return "ShowcaseBurster"; }
  float period = 1.6f;
  float timer = 0.0f;
  void Update() override;
};
