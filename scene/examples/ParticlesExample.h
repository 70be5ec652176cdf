#pragma once
#include "engine/scene/ComponentRef.h"
#include "scene/examples/Example.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

/// A fountain of green particles rising from a blue pedestal: a looping emitter with a rate,
/// gravity, drag, growth and fade.
class ParticlesExample : public Example {
 public:
  void Build(engine::World& world) override;
  void AddProbes(ProbeSheet& sheet) const override;
  std::vector<std::pair<std::string, bool>> Facts() const override;

 private:
  engine::ComponentRef<engine::Camera> camera_;
  engine::ComponentRef<engine::ParticleSystem> fountain_;
};
