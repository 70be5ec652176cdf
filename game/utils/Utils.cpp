/*
 * Coroutine tweens for position, scale and rotation, plain timed runners, and small helpers for
 * colours, particles, ranges and children. Each tween reads its start value, moves once a frame by
 * StepFactor, then sets the exact target and calls onComplete. Tweens check after every wait that
 * their object still exists and otherwise end without further callbacks, so onComplete is no
 * guaranteed clean-up point. Empty callbacks are skipped.
 */
#include "game/utils/Utils.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Quaternion;
using engine::Vector3;

// Progress from 0 to 1: t = 0.1 of 0.4 gives 0.25, and t = 0.5 of 0.4 is held at 1.
float Utils::StepFactor(float t, float duration) {
  // Written as a negation so that a NaN duration also counts as finished, along with zero and
  // negative ones; the division below never sees them.
  if (!(duration > 0.0f)) return 1.0f;
  return std::clamp(t / duration, 0.0f, 1.0f);
}

engine::Routine Utils::MoveTo(engine::GameObject& obj, Vector3 target, float duration, float delay, Callback onStart,
                              Callback onComplete, Callback onUpdate, bool isLocal) {
  // The reference obj may dangle after a wait, so ref is tested before each later use of it.
  const engine::ObjectRef ref(obj);
  float t = 0.0f;
  if (delay != 0.0f) co_await engine::WaitForSeconds(delay);
  if (!ref) co_return;
  // Read after the delay, so the move begins from wherever the object stands by then.
  const Vector3 start = isLocal ? obj.transform().localPosition() : obj.transform().position();
  auto apply = [&](Vector3 v) {
    if (isLocal)
      obj.transform().SetLocalPosition(v);
    else
      obj.transform().SetPosition(v);
  };
  if (onStart) onStart();
  // Because of <=, a duration of 0 still gets one pass, which lands on the target, and onComplete
  // follows at least a frame later. A negative duration skips the loop. While deltaTime is 0 the
  // loop keeps waiting.
  while (t <= duration) {
    if (!ref) co_return;
    apply(start + (target - start) * StepFactor(t, duration));
    if (onUpdate) onUpdate();
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (!ref) co_return;
  // The last step usually stops short: with a duration of 0.2 and frames of 0.15, the loop applies
  // factors 0 and 0.75, and this line covers the rest.
  apply(target);
  if (onComplete) onComplete();
}

engine::Routine Utils::MoveToRectTranform(engine::RectTransform& rect, Vector3 target, float duration, float delay,
                                          Callback onStart, Callback onComplete, Callback onUpdate) {
  // The rectangle is looked up again at every step: its object (or the rectangle alone) may be
  // destroyed while the routine waits, and then the routine ends quietly.
  const engine::ObjectRef ref(rect.gameObject());
  auto live = [&]() -> engine::RectTransform* {
    engine::GameObject* g = ref.Get();
    return g ? g->GetComponent<engine::RectTransform>() : nullptr;
  };
  float t = 0.0f;
  if (delay != 0.0f) co_await engine::WaitForSeconds(delay);
  engine::RectTransform* r = live();
  if (!r) co_return;
  const engine::Vector2 start = r->anchoredPosition();
  // Only x and y count, since an anchored position has no z.
  const engine::Vector2 to{target.x, target.y};
  if (onStart) onStart();
  while (t <= duration) {
    if (!(r = live())) co_return;
    r->SetAnchoredPosition(start + (to - start) * StepFactor(t, duration));
    if (onUpdate) onUpdate();
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (!(r = live())) co_return;
  r->SetAnchoredPosition(to);
  if (onComplete) onComplete();
}

engine::Routine Utils::ScaleTo(engine::GameObject& obj, Vector3 target, float duration, float delay, Callback onStart,
                               Callback onComplete, Callback onUpdate) {
  const engine::ObjectRef ref(obj);
  float t = 0.0f;
  if (delay != 0.0f) co_await engine::WaitForSeconds(delay);
  if (!ref) co_return;
  // Taken live, so chained calls continue from each other: the question panel widens to 1.2 in 0.4
  // seconds, then settles from there to 1 in 0.2.
  const Vector3 start = obj.transform().localScale();
  if (onStart) onStart();
  while (t <= duration) {
    if (!ref) co_return;
    obj.transform().SetLocalScale(start + (target - start) * StepFactor(t, duration));
    if (onUpdate) onUpdate();
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (!ref) co_return;
  obj.transform().SetLocalScale(target);
  if (onComplete) onComplete();
}

// The target is in Euler angles, in local or world space by islocal. The blend runs between two
// quaternions, so the three angles are not interpolated one by one.
engine::Routine Utils::RotateTo(engine::GameObject& obj, Vector3 target, float duration, Callback onComplete,
                                Callback onUpdate, bool islocal) {
  const engine::ObjectRef ref(obj);
  float t = 0.0f;
  engine::Transform& tr = obj.transform();
  // Start and writes must use the same space, or the first step would make a child of a rotated
  // parent jump.
  const Quaternion from = Quaternion::Euler(islocal ? tr.localEulerAngles() : tr.eulerAngles());
  const Quaternion to = Quaternion::Euler(target);
  auto apply = [&](Quaternion q) {
    if (islocal)
      obj.transform().SetLocalRotation(q);
    else
      obj.transform().SetRotation(q);
  };
  while (t <= duration) {
    if (!ref) co_return;
    apply(Quaternion::Lerp(from, to, StepFactor(t, duration)));
    if (onUpdate) onUpdate();
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (!ref) co_return;
  apply(to);
  if (onComplete) onComplete();
}

// Like RotateTo, but takes the target as a quaternion and works in world space only.
engine::Routine Utils::RotateToWithQuaternion(engine::GameObject& obj, Quaternion target, float duration,
                                              Callback onComplete, Callback onUpdate) {
  const engine::ObjectRef ref(obj);
  float t = 0.0f;
  const Quaternion from = obj.transform().rotation();
  while (t <= duration) {
    if (!ref) co_return;
    obj.transform().SetRotation(Quaternion::Lerp(from, target, StepFactor(t, duration)));
    if (onUpdate) onUpdate();
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (!ref) co_return;
  obj.transform().SetRotation(target);
  if (onComplete) onComplete();
}

// The owner is not used: the routine is not tied to any object's life, so callbacks have to check
// for themselves whatever they captured. onUpdate runs once a frame, and at least once when
// runTime is 0.
engine::Routine Utils::RunCoCurrent(engine::GameObject* /*owner*/, float runTime, float delay, Callback onStart,
                                    Callback onUpdate, Callback onComplete) {
  float t = 0.0f;
  if (delay != 0.0f) co_await engine::WaitForSeconds(delay);
  if (onStart) onStart();
  while (t <= runTime) {
    if (onUpdate) onUpdate();
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (onComplete) onComplete();
}

// RunCoCurrent without the delay and onStart. onComplete comes in a later frame than the last
// onUpdate, even for a runTime of 0.
engine::Routine Utils::RunAfter(engine::GameObject* /*owner*/, float runTime, Callback onUpdate, Callback onComplete) {
  float t = 0.0f;
  while (t <= runTime) {
    if (onUpdate) onUpdate();
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (onComplete) onComplete();
}

// Skips an empty handle. The handle itself is not cleared, so the same one may arrive twice, as
// when SetThemeChar and then SetCharSwap stop the pose cycle.
void Utils::TryStopRoutine(engine::Component& owner, const engine::Coroutine& routine) {
  if (routine) owner.StopCoroutine(routine);
}

// Reads the colour back first so that red, green and blue stay as they are.
void Utils::SetImageAlpha(engine::Image& image, float alpha) {
  engine::Color c = image.color();
  c.a = alpha;
  image.SetColor(c);
}

void Utils::SetTextAlpha(engine::Text& text, float alpha) {
  engine::Color c = text.color();
  c.a = alpha;
  text.SetColor(c);
}

void Utils::RestartParticle(engine::ParticleSystem& particle) {
  // Stopped first so that Play begins a new run instead of meeting one still going.
  particle.Stop();
  particle.Play();
}

// Maps value linearly from sMin..sMax to dMin..dMax: 5 from 0..10 to 0..100 gives 50. Without
// clamp, values outside extrapolate, so 12 gives 120; with it, 100. sMin and sMax must differ, and
// clamping expects dMin to be no greater than dMax.
float Utils::Remap(float value, float sMin, float sMax, float dMin, float dMax, bool clamp) {
  float r = dMin + (value - sMin) / (sMax - sMin) * (dMax - dMin);
  if (clamp) {
    if (r < dMin)
      r = dMin;
    else if (r > dMax)
      r = dMax;
  }
  return r;
}

// Sets direct children only; the parent and deeper descendants keep their own active flags.
void Utils::SetChildrenStatus(engine::Transform& parent, bool isActive) {
  // A copy: activation callbacks may re-parent children while we walk.
  const std::vector<engine::Transform*> children = parent.children();
  for (engine::Transform* child : children) child->gameObject().SetActive(isActive);
}
