#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsSystem;
namespace physics_detail {
struct BodyProxy;
}

/// Makes its object a physics body. Its volume is the first enabled solid Collider on the same
/// object (a body without one still falls, but touches nothing).
///
/// Kinematic bodies follow their Transform (the game or an animation moves them) and push
/// dynamic ones aside; dynamic bodies are moved by the simulation, which writes their pose back
/// to the Transform after every step. Moving a dynamic body's Transform by hand puts it there.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;
  std::string TypeName() const override { return "Rigidbody"; }

  /// Kilograms; only dynamic bodies use it.
  float mass() const { return mass_; }
  void SetMass(float kg);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  /// Units per second. A kinematic body keeps what was set and hands it on when it turns dynamic.
  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  /// Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);
  /// Share of the linear and angular speed lost per second (0 none .. 1 all), as Bullet damps.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);

  void Awake() override;
  void OnEnable() override;

 private:
  friend class PhysicsSystem;
  friend struct physics_detail::BodyProxy;
  void EnsureRegistered();

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  Vector3 velocity_{};
  Vector3 angularVelocity_{};
  bool velocityDirty_ = false;  // set by script; pushed into the simulation at the next step
  std::uint64_t revision_ = 1;  // bumped when mass, mode, gravity or damping change
  PhysicsSystem* system_ = nullptr;
  physics_detail::BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
