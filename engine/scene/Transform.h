#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

/// Something that has worked out a transform's local pose and writes it only when it is first
/// needed (an animator: see Transform::OwePose). Implemented in the engine only.
class PoseSource {
 public:
  /// Writes the pose owed to `t` (Transform::OwePose), which no longer owes it.
  virtual void PayPose(Transform& t) = 0;
  /// `t` goes (its memory is about to be freed) while it is still owed a pose.
  virtual void ForgetPose(Transform& t) = 0;

 protected:
  ~PoseSource() = default;
};

/// Position, rotation and scale of a GameObject relative to its parent, with ordered children.
/// World values are derived from the parent chain and cached until something above changes.
class Transform : public Component {
 public:
  ~Transform() override;
  std::string TypeName() const override { return "Transform"; }

  // Local space (relative to the parent).
  Vector3 localPosition() const {
    SettlePose();
    return localPosition_;
  }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const {
    SettlePose();
    return localRotation_;
  }
  void SetLocalRotation(Quaternion q);
  /// Takes `q` as the local rotation as it is: for a rotation that is the result of
  /// Quaternion::Normalized() already, where SetLocalRotation would normalise it once more.
  void SetNormalizedLocalRotation(Quaternion q);
  Vector3 localEulerAngles() const { return localRotation().EulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }
  Vector3 localScale() const {
    SettlePose();
    return localScale_;
  }
  void SetLocalScale(Vector3 s);

  // A pose worked out but not yet written (an animator's, every frame): `source` writes it
  // before anything reads or changes this transform, so every reader sees exactly what an
  // immediate write would have left, and a pose nobody reads costs nothing more. The world
  // values below are stale from this call on. One source at a time: a pose still owed by
  // another is written first. `slot` is the source's own number for this transform.
  void OwePose(PoseSource& source, std::uint32_t slot);
  const PoseSource* poseOwedBy() const { return owedBy_; }
  std::uint32_t owedSlot() const { return owedSlot_; }
  /// Writes the owed pose now, if there is one.
  void SettlePose() const {
    if (owedBy_) PayOwedPose();
  }

  // World space.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  /// World scale, exact without rotation and shear, as scene code uses it.
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDeg, bool worldSpace = false);

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Moves under `newParent` (null: to the root). With `worldPositionStays` the world pose is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// A descendant by a path of child names separated by '/' ("Body/Head"), or null.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& other) const;
  Transform* root();

  // Interpolation of objects moved in the fixed step (see World::SnapshotInterpolated).
  /// When on, rendering blends the world pose between the last two fixed steps.
  void SetInterpolate(bool on);
  bool interpolate() const { return interpolate_; }
  /// Marks a jump (a level reset): it is not drawn as a glide, and physics does not sweep the
  /// colliders of this object through everything between the old and the new place.
  void Teleport();
  /// True from Teleport() until the end of the next fixed step (physics reads it in its step).
  bool WasTeleported() const { return teleported_; }
  /// The world matrix to draw with, `alpha` in 0..1 between the previous and the current step.
  Matrix4x4 RenderMatrix(float alpha) const;
  /// Changes after every change of this transform's or an ancestor's pose (cheap change
  /// detection: two equal reads mean the world pose stayed the same in between).
  std::uint64_t version() const;

 private:
  friend class GameObject;
  friend class World;
  void MarkDirty();
  void PayOwedPose() const;
  /// Brings the cached world matrix, rotation and scale up to date (from the parent's).
  void UpdateWorld() const;
  void SnapshotForInterpolation();

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  // World values derived from the parent chain, all three cached together under one flag.
  // NOTE: computed exactly as an uncached walk up the chain would (the parent's rotation times
  // the local one, normalised at each level), so the cache never changes a result.
  mutable Matrix4x4 local_;  // TRS of the three local values, when not localDirty_
  mutable bool localDirty_ = true;
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_{};
  mutable Vector3 worldScale_ = Vector3::one();
  mutable bool worldDirty_ = true;
  mutable std::uint64_t version_ = 0;  // taken when the world values were last brought up to date

  // Invariant: a transform that is owed a pose is dirty (see OwePose).
  mutable PoseSource* owedBy_ = nullptr;  // clears itself with ForgetPose before this memory goes
  std::uint32_t owedSlot_ = 0;

  bool interpolate_ = false;
  bool teleported_ = false;
  bool hasPrevious_ = false;
  Vector3 previousPosition_{};
  Quaternion previousRotation_{};
};

}  // namespace engine
