#pragma once
#include "engine/scene/ComponentRef.h"
#include "scene/examples/Example.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

/// A second camera draws a spinning red cube, on a layer the main camera does not see, into a
/// texture; an interface image shows that texture in a frame.
class RenderToTextureExample : public Example {
 public:
  void Build(engine::World& world) override;
  void AddProbes(ProbeSheet& sheet) const override;

 private:
  engine::ComponentRef<engine::Camera> camera_;
  engine::ComponentRef<engine::RectTransform> image_;
};
