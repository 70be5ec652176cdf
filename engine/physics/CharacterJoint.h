#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;
namespace physics_detail {
struct JointProxy;
}

/// A ball-and-socket joint with swing and twist limits (a shoulder, a hip, a knee held to a
/// narrow cone), joining this object's Rigidbody to `connectedBody`, usually the parent bone.
/// The limits are measured from the pose the two bodies had when the joint was first built, so
/// build a ragdoll in its bind pose. The two joined bodies do not collide with each other.
class CharacterJoint : public Component {
 public:
  ~CharacterJoint() override;
  std::string TypeName() const override { return "CharacterJoint"; }

  Rigidbody* connectedBody() const { return connectedBody_; }
  void SetConnectedBody(Rigidbody* body);
  /// The pivot, in this object's local space.
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(Vector3 a);
  /// The twist axis, in this object's local space (the bone's length direction).
  Vector3 axis() const { return axis_; }
  void SetAxis(Vector3 a);
  /// Degrees: how far the bone may swing off its axis (two directions) and twist about it.
  float swingLimit1() const { return swing1_; }
  float swingLimit2() const { return swing2_; }
  float twistLimit() const { return twist_; }
  void SetLimits(float swing1Deg, float swing2Deg, float twistDeg);

  void Awake() override;
  void OnEnable() override;

 private:
  friend class PhysicsSystem;
  friend struct physics_detail::JointProxy;
  void EnsureRegistered();

  Rigidbody* connectedBody_ = nullptr;
  Vector3 anchor_{};
  Vector3 axis_{0.0f, 1.0f, 0.0f};
  float swing1_ = 30.0f;
  float swing2_ = 30.0f;
  float twist_ = 20.0f;
  std::uint64_t revision_ = 1;
  PhysicsSystem* system_ = nullptr;
  physics_detail::JointProxy* proxy_ = nullptr;
};

}  // namespace engine
