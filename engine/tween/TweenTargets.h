#pragma once
// Ready-made tween targets. An interface element's anchored position is a Vector2Property over
// its RectTransform's getter and setter, e.g.
//   TweenTargets::Vector2Property([rt] { return rt->anchoredPosition(); },
//                                 [rt](Vector2 v) { rt->SetAnchoredPosition(v); }, to);
#include <functional>
#include <memory>
#include <random>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Transform;

namespace TweenTargets {

/// Straight-line interpolation from whatever `get` returns at the start to `to`.
std::unique_ptr<TweenTarget> Vector3Property(std::function<Vector3()> get, std::function<void(Vector3)> set,
                                             Vector3 to);
std::unique_ptr<TweenTarget> Vector2Property(std::function<Vector2()> get, std::function<void(Vector2)> set,
                                             Vector2 to);
/// World position, or the position relative to the parent when `local`.
std::unique_ptr<TweenTarget> Position(Transform& t, Vector3 to, bool local);
/// Local scale (scale is always relative to the parent).
std::unique_ptr<TweenTarget> Scale(Transform& t, Vector3 to);
/// Toward the rotation of Euler angles `eulerTo` (degrees), world or local, along the shorter arc.
std::unique_ptr<TweenTarget> Rotation(Transform& t, Vector3 eulerTo, bool local);
/// Shakes the position around where it was at the start: each frame a random offset of up to
/// `amount` per axis, shrinking to nothing by the end, where the position is put back. Draws
/// from `rng`, which must outlive the tween.
std::unique_ptr<TweenTarget> PositionShake(Transform& t, Vector3 amount, bool local, std::mt19937& rng);

}  // namespace TweenTargets
}  // namespace engine
