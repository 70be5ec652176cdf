/*
 * Holds an object's place in the tree and computes its world pose on demand. Setters write local
 * values and mark the subtree dirty; world getters rebuild the matrix, rotation and scale when
 * dirty, bringing dirty ancestors up to date first. A pose may also be owed by a PoseSource, so
 * SettlePose comes before local values are read or overwritten. World-space setters convert into
 * the parent's space and end in the local ones. Rendering can blend between a snapshot and the
 * current pose.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Versions need only differ on one transform, and only its world's thread updates it (a world
// lives on one thread): a counter per thread needs no locked add on every update.
thread_local std::uint64_t gVersion = 1;
}  // namespace

// Moving an object repeatedly between reads walks its subtree once; the later calls stop at the
// flag.
void Transform::MarkDirty() {
  // Invariant: a dirty transform has only dirty descendants, so the walk can stop early.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (Transform* c : children_)
    if (!c->worldDirty_) c->MarkDirty();
}

Transform::~Transform() {
  if (owedBy_) owedBy_->ForgetPose(*this);
}

void Transform::OwePose(PoseSource& source, std::uint32_t slot) {
  // There is room for one debt: a pose owed by another source is written down first, while the
  // same source just replaces its slot.
  if (owedBy_ && owedBy_ != &source) PayOwedPose();
  owedBy_ = &source;
  owedSlot_ = slot;
  MarkDirty();
}

void Transform::PayOwedPose() const {
  // The owed pose is this transform's value already, only not written down: writing it is no
  // change a reader could see, so a const read may do it.
  PoseSource* source = owedBy_;
  // Cleared before the call, so whatever PayPose does to this transform finds no debt left to pay.
  owedBy_ = nullptr;
  source->PayPose(const_cast<Transform&>(*this));
}

std::uint64_t Transform::version() const {
  // Every change of this pose or one above it leaves this transform dirty (see MarkDirty), and
  // bringing the world values up to date takes a new number: reading it is a check, not a walk.
  if (worldDirty_) UpdateWorld();
  return version_;
}

void Transform::SetLocalPosition(Vector3 p) {
  // An owed pose has to be written before p goes in; paid afterwards, it could overwrite p.
  SettlePose();
  localPosition_ = p;
  localDirty_ = true;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) { SetNormalizedLocalRotation(q.Normalized()); }

// The caller must pass a unit quaternion; nothing here checks or corrects it.
void Transform::SetNormalizedLocalRotation(Quaternion q) {
  SettlePose();
  localRotation_ = q;
  localDirty_ = true;
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  SettlePose();
  localScale_ = s;
  localDirty_ = true;
  MarkDirty();
}

void Transform::UpdateWorld() const {
  SettlePose();
  // A transform whose parent moved keeps its local matrix: only the product is new.
  if (localDirty_) {
    local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    localDirty_ = false;
  }
  const Matrix4x4& local = local_;
  if (parent_) {
    // Cleaning the parent first keeps the rule MarkDirty relies on: a clean child under a dirty
    // parent would miss later moves, because the walk stops at the parent.
    if (parent_->worldDirty_) parent_->UpdateWorld();
    world_ = parent_->world_ * local;
    worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
    // Scales multiply per axis, leaving out any rotation between the two: (2,1,1) over (3,1,1)
    // gives (6,1,1).
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldDirty_ = false;
  version_ = gVersion++;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (worldDirty_) UpdateWorld();
  return world_;
}

Vector3 Transform::position() const { return localToWorldMatrix().GetPosition(); }

// With an unrotated, unscaled parent at x = 10, a world x of 12 becomes a local x of 2.
void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const {
  if (worldDirty_) UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent times local, so the parent's inverse goes on the left to get the
  // local one.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
  if (worldDirty_) UpdateWorld();
  return worldScale_;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetRotation(q);
  SetPosition(p);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 dir = worldTarget - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it is.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vector3 eulerDeg, bool worldSpace) {
  Quaternion q = Quaternion::Euler(eulerDeg);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation() * q);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  SettlePose();
  // Climbs from the new parent to its root; meeting this transform, even at the first step, would
  // mean a cycle.
  for (Transform* t = newParent; t; t = t->parent_) {
    if (t == this) {
      Log::Error("SetParent refused: '" + name() + "' cannot become a child of its own descendant");
      return;
    }
  }
  if (newParent && &newParent->world() != &world()) {
    Log::Error("SetParent refused: '" + name() + "' and its new parent live in different worlds");
    return;
  }
  // Read before parent_ changes, since the same getters would answer for the new parent
  // afterwards.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  // Example, unrotated and unscaled: local x = 1 moves from a parent at 10 to one at 20. Keeping
  // the world position gives local x = -9; otherwise local x stays 1 and the world x goes from 11
  // to 21.
  if (worldPositionStays) {
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3. No local value can make up for a
    // parent scale of 0, so the world scale is stored unchanged.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
    localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    localDirty_ = true;
    worldDirty_ = false;  // force the walk below to reach the children
    MarkDirty();
    SetRotation(worldRot);
    SetPosition(worldPos);
  } else {
    worldDirty_ = false;
    MarkDirty();
  }
  // Comes last because it can run activation callbacks, which should see the new parent and pose.
  GameObject& g = gameObject();
  g.UpdateActiveInHierarchy(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Follows names one level at a time: "arm/hand" looks for "arm" among the children, then "hand"
// below it. The first live match is taken without trying later siblings of the same name, and an
// empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (!c->gameObject().IsDestroyed() && c->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // Taken out first, so the index counts among the remaining siblings: A moved to 1 in [A, B, C]
  // gives [B, A, C].
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetInterpolate(bool on) {
  if (interpolate_ == on) return;
  interpolate_ = on;
  // Without a snapshot RenderMatrix does not blend, so an old pose from an earlier spell of
  // interpolation is not used.
  hasPrevious_ = false;
  auto& list = world().interpolated_;
  if (on)
    list.push_back(this);
  else
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Transform::Teleport() {
  hasPrevious_ = false;
  // The flag keeps repeated calls from listing this transform twice.
  if (!teleported_) {
    teleported_ = true;
    world().teleported_.push_back(this);
  }
}

void Transform::SnapshotForInterpolation() {
  previousPosition_ = position();
  previousRotation_ = rotation();
  hasPrevious_ = true;
}

Matrix4x4 Transform::RenderMatrix(float alpha) const {
  if (interpolate_ && hasPrevious_) {
    // Alpha 0 gives the snapshot and 1 the current pose: from x = 2 to 4, alpha 0.25 gives 2.5.
    // Both are world poses, so ancestors need no blending of their own here.
    Vector3 p = Vector3::LerpUnclamped(previousPosition_, position(), alpha);
    Quaternion q = Quaternion::Slerp(previousRotation_, rotation(), alpha);
    return Matrix4x4::TRS(p, q, lossyScale());
  }
  bool blendedAncestor = false;
  for (const Transform* t = parent_; t; t = t->parent_) {
    if (t->interpolate_ && t->hasPrevious_) {
      blendedAncestor = true;
      break;
    }
  }
  if (!blendedAncestor) return localToWorldMatrix();
  SettlePose();
  // Building on the parent's blended matrix keeps a plain child attached to a blended ancestor.
  // parent_ cannot be null here, since such an ancestor was found.
  return parent_->RenderMatrix(alpha) * Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
}

}  // namespace engine
