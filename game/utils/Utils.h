#pragma once
// The game's small motion and timing routines: linear moves, scales and rotations over a duration
// with start, update and completion callbacks, timed callback runners, and a few helpers.
//
// Every routine is returned unstarted: the caller starts it on one of its components, which then
// owns it (deactivating that object ends it, with no completion callback), and may keep the
// handle to stop it with TryStopRoutine. A routine steps once per rendered frame, in game time.
//
// Step rule of the interpolating routines: the first step (in the frame the routine starts, or
// after its delay) shows the start value; each step advances by the frame's game time; the exact
// target is set only in the final step, on the first frame after the duration has passed, which
// also runs the completion callback. A routine whose object is destroyed while it runs ends there,
// quietly and without its completion callback.
#include <cstddef>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Coroutine.h"
#include "sdk/motion/ClockSeed.h"

namespace engine {
class Component;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class Utils {
 public:
  /// Every callback may be empty; an empty one is skipped.
  using Callback = std::function<void()>;

  /// Moves `obj` to `target` (world position, or local with `isLocal`) over `duration` game
  /// seconds, after `delay` game seconds unless the delay is exactly 0.
  static engine::Routine MoveTo(engine::GameObject& obj, engine::Vector3 target, float duration, float delay,
                                Callback onStart, Callback onComplete, Callback onUpdate, bool isLocal);
  /// Moves a screen rectangle's anchored position to `target`'s x and y.
  static engine::Routine MoveToRectTranform(engine::RectTransform& rect, engine::Vector3 target, float duration,
                                            float delay, Callback onStart, Callback onComplete, Callback onUpdate);
  /// Scales `obj`'s local scale to `target`.
  static engine::Routine ScaleTo(engine::GameObject& obj, engine::Vector3 target, float duration, float delay,
                                 Callback onStart, Callback onComplete, Callback onUpdate);
  /// Rotates `obj` to the Euler angles `target` (degrees; world, or local with `islocal`),
  /// blending the rotations built from the start and target angles. No delay, no start callback.
  static engine::Routine RotateTo(engine::GameObject& obj, engine::Vector3 target, float duration, Callback onComplete,
                                  Callback onUpdate, bool islocal);
  /// Rotates `obj`'s world rotation to `target`.
  static engine::Routine RotateToWithQuaternion(engine::GameObject& obj, engine::Quaternion target, float duration,
                                                Callback onComplete, Callback onUpdate);

  /// After `delay` (skipped when exactly 0): `onStart`, then `onUpdate` every frame while the
  /// elapsed game time is at most `runTime`, then `onComplete`. `owner` is not used.
  static engine::Routine RunCoCurrent(engine::GameObject* owner, float runTime, float delay, Callback onStart,
                                      Callback onUpdate, Callback onComplete);
  /// `onUpdate` every frame while the elapsed game time is at most `runTime`, then `onComplete`:
  /// a run time of 0 completes on the next frame, a negative one at once. `owner` is not used.
  static engine::Routine RunAfter(engine::GameObject* owner, float runTime, Callback onUpdate, Callback onComplete);

  /// Stops `routine` on `owner` when the handle is not empty; the handle itself is left as it was.
  static void TryStopRoutine(engine::Component& owner, const engine::Coroutine& routine);

  /// Keep the colour's red, green and blue and set its alpha.
  static void SetImageAlpha(engine::Image& image, float alpha);
  static void SetTextAlpha(engine::Text& text, float alpha);
  /// Stops the effect emitting, then plays it again.
  static void RestartParticle(engine::ParticleSystem& particle);

  /// Maps `value` from sMin..sMax onto dMin..dMax; with `clamp` the result stays within dMin..dMax.
  static float Remap(float value, float sMin, float sMax, float dMin, float dMax, bool clamp);

  /// Every direct child of `parent` becomes active or inactive.
  static void SetChildrenStatus(engine::Transform& parent, bool isActive);

  /// Indices, ascending, of the elements equal to `val`.
  template <class Range, class T>
  static std::vector<int> FindAllIndexof(const Range& values, const T& val) {
    std::vector<int> out;
    int i = 0;
    for (const auto& v : values) {
      if (v == val) out.push_back(i);
      ++i;
    }
    return out;
  }

  /// Fisher-Yates in place with a freshly clock-seeded generator; returns the same container.
  template <class Container>
  static Container& Shuffle(Container& values) {
    std::mt19937 rng = KiteSDK::ClockSeed::NewGenerator();
    const std::size_t n = std::size(values);
    for (std::size_t i = 0; i < n; ++i) {
      std::uniform_int_distribution<std::size_t> pick(i, n - 1);
      using std::swap;
      swap(values[i], values[pick(rng)]);
    }
    return values;
  }

  /// The interpolation factor of one step: t / duration clamped to 0..1. NOTE: a duration that
  /// is not above 0 gives 1 (the target), not the 0/0 a plain division would spread as NaN.
  static float StepFactor(float t, float duration);
};
