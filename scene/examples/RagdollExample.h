#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/ComponentRef.h"
#include "scene/examples/Example.h"

namespace engine {
class Camera;
class Rigidbody;
class Transform;
}  // namespace engine

/// A mannequin on the shared humanoid rig stands, then goes limp half a second in: the rig's
/// ragdoll parts become bodies joined at the bones and fall to the floor in one piece.
class RagdollExample : public Example {
 public:
  void Build(engine::World& world) override;
  void AddProbes(ProbeSheet& sheet) const override;
  std::vector<std::pair<std::string, bool>> Facts() const override;

 private:
  engine::ComponentRef<engine::Camera> camera_;
  engine::ComponentRef<engine::Transform> head_;
  std::vector<engine::ComponentRef<engine::Rigidbody>> bodies_;
};
