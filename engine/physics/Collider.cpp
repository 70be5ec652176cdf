/*
 * Ties a collider's life to PhysicsSystem: Awake or OnEnable registers it once, then OnEnable and
 * OnDisable report it joining and leaving the simulation. Setters bump revision_, which makes the
 * next EnsureShape rebuild the volume.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"
#include "engine/physics/detail/Volume.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Collider::~Collider() {
  // Null if the system went first, since its destructor clears this pointer.
  if (system_) system_->Remove(*this);
}

void Collider::EnsureRegistered() {
  if (!system_) world().GetSystem<PhysicsSystem>().Add(*this);
}

void Collider::Awake() { EnsureRegistered(); }
void Collider::OnEnable() {
  EnsureRegistered();
  if (system_) system_->Joined(*this);
}
void Collider::OnDisable() {
  if (system_) system_->Left(*this);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ++revision_;
}

void Collider::SetCenter(Vector3 c) {
  // An equal value must not bump the revision, or the body would be reconfigured for nothing.
  if (center_ == c) return;
  center_ = c;
  ++revision_;
}

physics_detail::Volume Collider::ExactVolume(Vector3) const { return {}; }

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody>(); }

Vector3 Collider::boundsMin() const {
  // Left clears hasPose, so a collider just disabled reports a zero-size box at its object's
  // position.
  return proxy_ && proxy_->hasPose ? physics_detail::FromBt(proxy_->aabbMin) : transform().position();
}

Vector3 Collider::boundsMax() const {
  return proxy_ && proxy_->hasPose ? physics_detail::FromBt(proxy_->aabbMax) : transform().position();
}

}  // namespace engine
