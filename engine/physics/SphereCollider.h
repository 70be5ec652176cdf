#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere collider. The radius grows with the largest axis of the world scale.
class SphereCollider : public Collider {
 public:
  std::string TypeName() const override { return "SphereCollider"; }
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  std::unique_ptr<btConvexShape> BuildShape(Vector3 scale) const override;
  float Thickness(Vector3 scale) const override;
  physics_detail::Volume ExactVolume(Vector3 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
