#pragma once
// Keeps the runner's head bar (an interface element on its own canvas) over the runner's head:
// each frame the anchor's world position is projected through the main camera.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Transform;
}

class HeadBarFollower : public engine::Component {
 public:
  std::string TypeName() const override { return "HeadBarFollower"; }
  /// The point above the runner's head the bar sits on.
  engine::ComponentRef<engine::Transform> anchor;
  void LateUpdate() override;
  /// Moves the bar over the anchor now (also used right after the level resets).
  void Place();
};
