#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box collider; `size` is the full edge length along each local axis before scaling.
class BoxCollider : public Collider {
 public:
  std::string TypeName() const override { return "BoxCollider"; }
  Vector3 size() const { return size_; }
  void SetSize(Vector3 s);

 protected:
  std::unique_ptr<btConvexShape> BuildShape(Vector3 scale) const override;
  float Thickness(Vector3 scale) const override;
  physics_detail::Volume ExactVolume(Vector3 scale) const override;

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
