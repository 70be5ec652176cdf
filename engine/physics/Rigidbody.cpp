/*
 * Holds a body's settings and marks what the simulation has yet to take over: changes to mass,
 * mode, gravity or damping bump `revision_`, while velocities set by script wait in the fields
 * under `velocityDirty_`. The velocity getters read Bullet's live values when nothing is waiting
 * and the body is simulated, and the fields otherwise.
 */
#include "engine/physics/Rigidbody.h"

#include <stdexcept>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsState.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (system_) system_->Remove(*this);
}

// Awake and OnEnable both come here; the null test on `system_` keeps a body that has its system
// from being added again.
void Rigidbody::EnsureRegistered() {
  if (!system_) world().GetSystem<PhysicsSystem>().Add(*this);
}

// NOTE: a body the simulation moves changes pose only in the fixed step, so it is drawn blended
// between its last two steps; a kinematic one is placed by game code at frame rate and drawn
// where it was put.
void Rigidbody::Awake() {
  transform().SetInterpolate(!isKinematic_);
  EnsureRegistered();
}
void Rigidbody::OnEnable() { EnsureRegistered(); }

void Rigidbody::SetMass(float kg) {
  // Written as a negation so that NaN is refused too.
  if (!(kg > 0.0f)) throw std::invalid_argument("mass must be greater than 0");
  mass_ = kg;
  ++revision_;
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  transform().SetInterpolate(!value);
  ++revision_;
}

void Rigidbody::SetUseGravity(bool value) {
  if (useGravity_ == value) return;
  useGravity_ = value;
  ++revision_;
}

void Rigidbody::SetDrag(float d) {
  if (!(d >= 0.0f)) throw std::invalid_argument("drag must not be negative");
  drag_ = d;
  ++revision_;
}

void Rigidbody::SetAngularDrag(float d) {
  if (!(d >= 0.0f)) throw std::invalid_argument("angular drag must not be negative");
  angularDrag_ = d;
  ++revision_;
}

namespace {
bool Simulated(const physics_detail::BodyProxy* p) { return p && p->body && p->inWorld && p->dynamic; }
}  // namespace

Vector3 Rigidbody::velocity() const {
  if (!velocityDirty_ && Simulated(proxy_)) return physics_detail::FromBt(proxy_->body->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  // One flag covers both velocities, so the spin is copied out of Bullet before the flag goes up;
  // otherwise the getter would fall back on an old `angularVelocity_`. With the flag already up,
  // the field may hold a spin set by script and is left alone.
  if (velocityDirty_ == false && Simulated(proxy_))
    angularVelocity_ = physics_detail::FromBt(proxy_->body->getAngularVelocity());
  velocity_ = v;
  velocityDirty_ = true;
}

Vector3 Rigidbody::angularVelocity() const {
  if (!velocityDirty_ && Simulated(proxy_)) return physics_detail::FromBt(proxy_->body->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (velocityDirty_ == false && Simulated(proxy_))
    velocity_ = physics_detail::FromBt(proxy_->body->getLinearVelocity());
  angularVelocity_ = w;
  velocityDirty_ = true;
}

}  // namespace engine
