#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

// Bullet stays behind the .cpp files of engine/physics; headers only name its types.
class btConvexShape;

namespace engine {

class PhysicsSystem;
class Rigidbody;
namespace physics_detail {
struct ColliderProxy;
struct Volume;
}  // namespace physics_detail

/// A collision volume on an object. A solid collider stops rigid bodies; a trigger lets them
/// through and reports each start of an overlap to the components of both objects
/// (Component::OnTriggerEnter). The volume sits at the object's world pose moved by `center`
/// (object space) and grows with the object's world scale.
///
/// NOTE: trigger events need a Rigidbody (kinematic or not) on at least one of the two objects,
/// so static scenery (a ground box, two neighbouring track triggers) never reports itself.
/// Colliders that are disabled or on inactive objects take no part; re-enabling one that sits
/// inside a trigger counts as a new start of overlap.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  /// When on, the collider pairs with nothing on the objects below its own: a character's trigger
  /// around its own ragdoll bones (which stand inside it all the time) then costs no overlap test
  /// and sends no events for them. Off by default; colliders of one object never pair either way.
  bool ignoresOwnChildren() const { return ignoresOwnChildren_; }
  void SetIgnoresOwnChildren(bool value) { ignoresOwnChildren_ = value; }
  /// Offset of the volume from the object's origin, in the object's local units.
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c);
  /// The Rigidbody on the same object, or null (the collider is static scenery).
  Rigidbody* attachedRigidbody() const;

  /// World-space box around the volume as of the last physics step (zero size before that).
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;

  void Awake() override;
  void OnEnable() override;
  /// Its overlaps end here, so coming back (even before the next step) is a new start.
  void OnDisable() override;

 protected:
  /// The convex volume at world scale `scale`, centred on the origin in the object's axes.
  virtual std::unique_ptr<btConvexShape> BuildShape(Vector3 scale) const = 0;
  /// Full size of the volume's thinnest side at `scale`: how far a sweep may step between
  /// overlap tests without skipping past a thin trigger.
  virtual float Thickness(Vector3 scale) const = 0;
  /// The same volume as BuildShape at `scale`, for the closed-form overlap tests. A collider whose
  /// volume they do not know keeps the default (Volume::Kind::Other): its pairs are tested on the
  /// Bullet volume instead.
  virtual physics_detail::Volume ExactVolume(Vector3 scale) const;
  /// Subclasses call this when their size changes, so the next step rebuilds the volume.
  void SizeChanged() { ++revision_; }

 private:
  friend class PhysicsSystem;
  friend struct physics_detail::ColliderProxy;
  void EnsureRegistered();

  bool isTrigger_ = false;
  bool ignoresOwnChildren_ = false;
  Vector3 center_{};
  std::uint64_t revision_ = 1;  // bumped on any change of shape, trigger flag or centre
  PhysicsSystem* system_ = nullptr;
  physics_detail::ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
