#pragma once
#include "engine/scene/ComponentRef.h"
#include "scene/examples/Example.h"

namespace engine {
class Camera;
}
class BeatCounter;

/// An animator loops a clip that bounces a ball on a pedestal; the clip's named events ("Up",
/// "Down") reach the components of the animator's object at their set times, once per pass.
class AnimatorEventsExample : public Example {
 public:
  void Build(engine::World& world) override;
  void AddProbes(ProbeSheet& sheet) const override;
  std::vector<std::pair<std::string, bool>> Facts() const override;

 private:
  engine::ComponentRef<engine::Camera> camera_;
  engine::ComponentRef<BeatCounter> counter_;
};
