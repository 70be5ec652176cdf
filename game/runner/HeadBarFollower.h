#pragma once
// Keeps the runner's head bar (an interface element on its own canvas) over the runner's head:
// each frame a point above the active model's head is projected through the main camera. The
// models differ in size with the power step, so the bar rides on whichever model is active.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Transform;
}
class CharController;

class HeadBarFollower : public engine::Component {
 public:
  std::string TypeName() const override { return "HeadBarFollower"; }
  // It only moves the bar on the screen; none of the bar's graphics takes touches.
  static constexpr bool kPicturesOnly = true;

  engine::ComponentRef<CharController> runner;
  /// The bone of each model the bar sits above.
  std::string headBone = "mixamorig:HeadTop_End";
  float heightAboveHead = 0.45f;  // world units

  void LateUpdate() override;
  /// Moves the bar over the head now.
  void Place();

 private:
  engine::ComponentRef<engine::Transform> head_;
  std::uint64_t headModel_ = 0;  // instance id of the model head_ belongs to
};
