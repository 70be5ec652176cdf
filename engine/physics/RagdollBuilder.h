#pragma once
#include <vector>

namespace engine {

class Rig;
class Rigidbody;
class Transform;

/// Turns a model's bones into a ragdoll as its rig describes.
class RagdollBuilder {
 public:
  /// For every bone of `rig` with a ragdoll part (found by name below `modelRoot`, in its bind
  /// pose): a collider, a kinematic Rigidbody (so animation keeps driving it) and, for all but the
  /// first, a CharacterJoint to the nearest ancestor bone with a body. Returns the bodies in rig
  /// order: switch them to dynamic (velocity zero) to let the model fall. Bones the model lacks
  /// are skipped.
  static std::vector<Rigidbody*> Build(Transform& modelRoot, const Rig& rig);
};

}  // namespace engine
