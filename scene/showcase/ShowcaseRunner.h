#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/path/BezierPath.h"

namespace engine {
class Transform;
}

/// Runs the showcase's humanoid along the road path, looping, with a procedural run cycle on the
/// rig's bones (hips bob, arms and legs swing in opposition).
class ShowcaseRunner : public engine::Component {
 public:
  std::string TypeName() const override { return "ShowcaseRunner"; }
  std::shared_ptr<engine::BezierPath> path;
  float speed = 5.5f;        // units per second
  // NOTE: the run loops short of the choice gates, so they are always ahead in the picture.
  float loopStart = 6.0f;
  float distance = 8.0f;     // along the path
  float loopEnd = 21.0f;     // back to loopStart after this far
  float cycle = 0.0f;        // run-cycle phase, radians
  engine::Transform* hips = nullptr;
  engine::Transform* leftArm = nullptr;
  engine::Transform* rightArm = nullptr;
  engine::Transform* leftLeg = nullptr;
  engine::Transform* rightLeg = nullptr;
  engine::Transform* ball = nullptr;
  void Update() override;
  void Pose();
};

/// Keeps the camera behind and above the runner, looking a little ahead of it.
class ShowcaseCamera : public engine::Component {
 public:
  std::string TypeName() const override { return "ShowcaseCamera"; }
  engine::Transform* target = nullptr;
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
