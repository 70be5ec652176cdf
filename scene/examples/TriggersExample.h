#pragma once
#include "engine/scene/ComponentRef.h"
#include "scene/examples/Example.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class GateLamp;

/// A ball rolls through a gate whose trigger lights a lamp: trigger-enter events fire once per
/// entry, on the trigger's object and on the mover's.
class TriggersExample : public Example {
 public:
  void Build(engine::World& world) override;
  void AddProbes(ProbeSheet& sheet) const override;
  std::vector<std::pair<std::string, bool>> Facts() const override;

 private:
  engine::ComponentRef<engine::Camera> camera_;
  engine::ComponentRef<GateLamp> lamp_;
};
