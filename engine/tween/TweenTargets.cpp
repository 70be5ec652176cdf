/*
 * Supplies the values that tweens drive: getter/setter properties, a transform's position, scale
 * and rotation, and a shake. Begin captures the starting value and Apply computes each new value
 * from that start, not from the previous frame, so Begin must come first and anything else that
 * moves the value meanwhile is overwritten. Transforms are held by reference and must outlive the
 * target.
 */
#include "engine/tween/TweenTargets.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace engine::TweenTargets {
namespace {

// V needs +, - and scaling by a float. Progress is not clamped, so overshoot reaches the setter:
// from 10 to 20, t = 1.1 writes 21.
template <class V>
class PropertyTarget : public TweenTarget {
 public:
  PropertyTarget(std::function<V()> get, std::function<void(V)> set, V to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void Begin() override { from_ = get_(); }
  void Apply(float t) override { set_(from_ + (to_ - from_) * t); }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V from_{};
  V to_;
};

class PositionTarget : public TweenTarget {
 public:
  PositionTarget(Transform& t, Vector3 to, bool local) : t_(t), to_(to), local_(local) {}
  // Read in the same space that Apply writes; mixing local and world values would make the object
  // jump under a moved parent.
  void Begin() override { from_ = local_ ? t_.localPosition() : t_.position(); }
  void Apply(float k) override {
    Vector3 p = Vector3::LerpUnclamped(from_, to_, k);
    if (local_)
      t_.SetLocalPosition(p);
    else
      t_.SetPosition(p);
  }

 private:
  Transform& t_;
  Vector3 from_{}, to_;
  bool local_;
};

class ScaleTarget : public TweenTarget {
 public:
  ScaleTarget(Transform& t, Vector3 to) : t_(t), to_(to) {}
  void Begin() override { from_ = t_.localScale(); }
  void Apply(float k) override { t_.SetLocalScale(Vector3::LerpUnclamped(from_, to_, k)); }

 private:
  Transform& t_;
  Vector3 from_{}, to_;
};

class RotationTarget : public TweenTarget {
 public:
  // The angles become a quaternion once, here, so the tween blends whole orientations and not
  // three separate angles.
  RotationTarget(Transform& t, Vector3 eulerTo, bool local) : t_(t), to_(Quaternion::Euler(eulerTo)), local_(local) {}
  void Begin() override { from_ = local_ ? t_.localRotation() : t_.rotation(); }
  void Apply(float k) override {
    Quaternion q = k >= 1.0f ? to_ : Quaternion::SlerpUnclamped(from_, to_, k);
    if (local_)
      t_.SetLocalRotation(q);
    else
      t_.SetRotation(q);
  }

 private:
  Transform& t_;
  Quaternion from_{}, to_;
  bool local_;
};

// Writes a fresh random offset around origin_ on each Apply, so offsets never add up. The range
// shrinks with progress: an amount of 2 at k = 0.75 leaves at most 0.5 either way.
class ShakeTarget : public TweenTarget {
 public:
  ShakeTarget(Transform& t, Vector3 amount, bool local, std::mt19937& rng)
      : t_(t), amount_(amount), local_(local), rng_(rng) {}
  void Begin() override { origin_ = local_ ? t_.localPosition() : t_.position(); }
  // Progress 1 skips the random part and writes origin_ itself, as the normal end of a shake does.
  void Stopped() override { Apply(1.0f); }
  void Apply(float k) override {
    Vector3 p = origin_;
    if (k < 1.0f) {
      const float left = 1.0f - k;
      // Braces fix the order of the draws as x, y, z, which a repeatable run depends on.
      p += Vector3{Draw(amount_.x * left), Draw(amount_.y * left), Draw(amount_.z * left)};
    }
    if (local_)
      t_.SetLocalPosition(p);
    else
      t_.SetPosition(p);
  }

 private:
  float Draw(float range) {
    // An axis without shake stays exactly still and uses up no random number.
    if (range == 0.0f) return 0.0f;
    // The amount may be negative; abs keeps the lower bound below the upper one, as the
    // distribution requires.
    std::uniform_real_distribution<float> d(-std::abs(range), std::abs(range));
    return d(rng_);
  }
  Transform& t_;
  Vector3 amount_;
  bool local_;
  // The caller's generator, not a copy: shakes sharing it take turns drawing from one sequence,
  // and it must outlive their last Apply.
  std::mt19937& rng_;
  Vector3 origin_{};
};

}  // namespace

// Both functions are kept until the tween's record is freed, so whatever they capture must stay
// valid for as long as the tween can run.
std::unique_ptr<TweenTarget> Vector3Property(std::function<Vector3()> get, std::function<void(Vector3)> set,
                                             Vector3 to) {
  return std::make_unique<PropertyTarget<Vector3>>(std::move(get), std::move(set), to);
}
std::unique_ptr<TweenTarget> Vector2Property(std::function<Vector2()> get, std::function<void(Vector2)> set,
                                             Vector2 to) {
  return std::make_unique<PropertyTarget<Vector2>>(std::move(get), std::move(set), to);
}
std::unique_ptr<TweenTarget> Position(Transform& t, Vector3 to, bool local) {
  return std::make_unique<PositionTarget>(t, to, local);
}
std::unique_ptr<TweenTarget> Scale(Transform& t, Vector3 to) { return std::make_unique<ScaleTarget>(t, to); }
std::unique_ptr<TweenTarget> Rotation(Transform& t, Vector3 eulerTo, bool local) {
  return std::make_unique<RotationTarget>(t, eulerTo, local);
}
std::unique_ptr<TweenTarget> PositionShake(Transform& t, Vector3 amount, bool local, std::mt19937& rng) {
  return std::make_unique<ShakeTarget>(t, amount, local, rng);
}

}  // namespace engine::TweenTargets
