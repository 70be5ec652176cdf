// The three collider volumes and how they scale.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/PhysicsState.h"
#include "engine/physics/detail/Volume.h"

namespace engine {
namespace {
// Bullet cannot work with zero-sized volumes; a flattened object keeps a sliver.
constexpr float kMinExtent = 1e-4f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Half extents at world scale. A mirrored (negative) scale counts by its magnitude, and each axis
// has its own floor: size (2, 1, 0) at scale (1, -3, 1) gives (1, 1.5, 0.0001).
Vector3 BoxHalf(Vector3 size, Vector3 scale) {
  Vector3 half = Vector3::Scale(size, Abs(scale)) * 0.5f;
  return {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
}

// Uneven scale keeps the sphere round by using the largest axis: radius 0.5 at scale (1, -4, 2)
// gives 2.
float SphereRadius(float radius, Vector3 scale) {
  Vector3 a = Abs(scale);
  return std::max(radius * std::max({a.x, a.y, a.z}), kMinExtent);
}
}  // namespace

void BoxCollider::SetSize(Vector3 s) {
  if (s.x < 0 || s.y < 0 || s.z < 0) throw std::invalid_argument("box size must not be negative");
  if (size_ == s) return;
  size_ = s;
  SizeChanged();
}

std::unique_ptr<btConvexShape> BoxCollider::BuildShape(Vector3 scale) const {
  return std::make_unique<btBoxShape>(physics_detail::ToBt(BoxHalf(size_, scale)));
}

// Takes its extents from BoxHalf as BuildShape does, so the overlap tests and the Bullet shape are
// given the same box, floor included.
physics_detail::Volume BoxCollider::ExactVolume(Vector3 scale) const {
  const Vector3 half = BoxHalf(size_, scale);
  return physics_detail::Volume::Box(half.x, half.y, half.z);
}

// The shortest full side. The floor is doubled because BoxHalf applies kMinExtent to half a side.
float BoxCollider::Thickness(Vector3 scale) const {
  Vector3 full = Vector3::Scale(size_, Abs(scale));
  return std::max(std::min({full.x, full.y, full.z}), 2.0f * kMinExtent);
}

void SphereCollider::SetRadius(float r) {
  // The negated test also refuses NaN.
  if (!(r >= 0)) throw std::invalid_argument("sphere radius must not be negative");
  if (radius_ == r) return;
  radius_ = r;
  SizeChanged();
}

std::unique_ptr<btConvexShape> SphereCollider::BuildShape(Vector3 scale) const {
  return std::make_unique<btSphereShape>(SphereRadius(radius_, scale));
}

physics_detail::Volume SphereCollider::ExactVolume(Vector3 scale) const {
  return physics_detail::Volume::Sphere(SphereRadius(radius_, scale));
}

float SphereCollider::Thickness(Vector3 scale) const {
  Vector3 a = Abs(scale);
  return std::max(2.0f * radius_ * std::max({a.x, a.y, a.z}), 2.0f * kMinExtent);
}

void CapsuleCollider::SetRadius(float r) {
  if (!(r >= 0)) throw std::invalid_argument("capsule radius must not be negative");
  if (radius_ == r) return;
  radius_ = r;
  SizeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  if (!(h >= 0)) throw std::invalid_argument("capsule height must not be negative");
  if (height_ == h) return;
  height_ = h;
  SizeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) throw std::invalid_argument("capsule direction must be 0 (x), 1 (y) or 2 (z)");
  if (direction_ == axis) return;
  direction_ = axis;
  SizeChanged();
}

namespace {
struct CapsuleDims {
  float radius;
  float core;  // distance between the centres of the two caps
};
// `height` runs from tip to tip, so both caps come off it to leave the core. Radius 0.5 and height
// 2 along y at scale (1, 3, 2): the larger cross axis gives r = 1, the height becomes 6 and the
// core 4. At scale (1, 1, 2) the height stays 2, the core is 0 and the capsule is a sphere; a
// height below the caps' diameter is clamped to the same.
CapsuleDims ScaledCapsule(float radius, float height, int direction, Vector3 scale) {
  Vector3 a = Abs(scale);
  float along = direction == 0 ? a.x : (direction == 1 ? a.y : a.z);
  float across = direction == 0 ? std::max(a.y, a.z) : (direction == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y));
  float r = std::max(radius * across, kMinExtent);
  float h = height * along;
  return {r, std::max(h - 2.0f * r, 0.0f)};
}
}  // namespace

std::unique_ptr<btConvexShape> CapsuleCollider::BuildShape(Vector3 scale) const {
  CapsuleDims d = ScaledCapsule(radius_, height_, direction_, scale);
  // Bullet has one capsule class per axis, the plain one standing along y. They take the full
  // distance between the cap centres.
  if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(d.radius, d.core);
  if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, d.core);
  return std::make_unique<btCapsuleShape>(d.radius, d.core);
}

physics_detail::Volume CapsuleCollider::ExactVolume(Vector3 scale) const {
  CapsuleDims d = ScaledCapsule(radius_, height_, direction_, scale);
  // Volume measures its core from the centre out to one cap, hence the half.
  return physics_detail::Volume::Capsule(d.radius, 0.5f * d.core, direction_);
}

float CapsuleCollider::Thickness(Vector3 scale) const {
  // The core only lengthens the capsule, so its narrowest width is the caps' diameter whatever the
  // height.
  return 2.0f * ScaledCapsule(radius_, height_, direction_, scale).radius;
}

}  // namespace engine
