/*
 * Setters only store values and bump revision_; the next SyncJoints that sees the new revision
 * rebuilds the constraint of an enabled joint, retaking its frames from the pose the bodies have
 * then.
 */
#include "engine/physics/CharacterJoint.h"

#include <stdexcept>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"

namespace engine {

CharacterJoint::~CharacterJoint() {
  if (system_) system_->Remove(*this);
}

void CharacterJoint::EnsureRegistered() {
  if (!system_) world().GetSystem<PhysicsSystem>().Add(*this);
}

void CharacterJoint::Awake() { EnsureRegistered(); }
void CharacterJoint::OnEnable() { EnsureRegistered(); }

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  ++revision_;
}

void CharacterJoint::SetAnchor(Vector3 a) {
  anchor_ = a;
  ++revision_;
}

void CharacterJoint::SetAxis(Vector3 a) {
  // Compares the squared length, so an axis shorter than 1e-6 is refused and the old one kept.
  if (a.SqrMagnitude() < 1e-12f) throw std::invalid_argument("joint axis must not be zero");
  axis_ = a;
  ++revision_;
}

void CharacterJoint::SetLimits(float swing1Deg, float swing2Deg, float twistDeg) {
  // All three are checked before any is stored; zero is accepted.
  if (swing1Deg < 0 || swing2Deg < 0 || twistDeg < 0) throw std::invalid_argument("joint limits must not be negative");
  swing1_ = swing1Deg;
  swing2_ = swing2Deg;
  twist_ = twistDeg;
  ++revision_;
}

}  // namespace engine
