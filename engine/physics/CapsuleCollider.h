#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule collider: `height` is the full length including both caps, along the local axis
/// `direction` (0 = x, 1 = y, 2 = z). The radius grows with the larger of the two other axes of
/// the world scale, the height with the scale along `direction`.
class CapsuleCollider : public Collider {
 public:
  std::string TypeName() const override { return "CapsuleCollider"; }
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  void SetDirection(int axis);

 protected:
  std::unique_ptr<btConvexShape> BuildShape(Vector3 scale) const override;
  float Thickness(Vector3 scale) const override;
  physics_detail::Volume ExactVolume(Vector3 scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
