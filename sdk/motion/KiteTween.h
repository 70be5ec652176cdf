#pragma once
// The SDK's tween facade: moves, scales and rotates scene objects through the engine's tween
// library, and adds what the library does not do in this form:
//   - start and completion callbacks run by wall-clock timers (Timer::RunAfter), the completion
//     one `time` + `delay` + 0.01 s after the call, whether or not the library has finished;
//   - a per-object registry of the latest pending completion timer of each kind, so stopping an
//     object's tweens also cancels its completion callbacks;
//   - one way to ask for the object's earlier tweens to be stopped first.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "sdk/motion/KiteCoroutine.h"
#include "sdk/motion/KiteTweenRegistries.h"
#include "sdk/motion/Timer.h"
#include "sdk/motion/TweenParams.h"

namespace KiteSDK {

class KiteTween {
 public:
  /// By GameObject::instanceId(): ids are never reused, so an entry of a destroyed object cannot
  /// be mistaken for a new object's.
  using Registry = std::unordered_map<std::uint64_t, std::shared_ptr<KiteCoroutine>>;
  using CannotStopRegistry = std::unordered_map<std::uint64_t, bool>;

  /// The completion timer of each object's latest tween of a kind that has a completion callback
  /// (empty outside play). A newer one replaces the entry without cancelling the older timer.
  static inline Registry moveItems, scaleItems, rotateItems;
  /// The cannot-stop flag of each object's latest tween of a kind. NOTE: kept for the record;
  /// stopping ignores it (a plain stop cancels the completion timer of a tween that the library
  /// keeps running because it cannot be stopped from outside).
  static inline CannotStopRegistry moveItemsCannotStop, scaleItemsCannotStop, rotateItemsCannotStop;

  template <class T>
  using Params = std::shared_ptr<TweenParams<T>>;

  template <class T>
  static engine::GameObject* MoveTo(engine::GameObject& obj, const Params<T>& p);
  template <class T>
  static engine::GameObject* ScaleTo(engine::GameObject& obj, const Params<T>& p);
  /// Outside play the object is turned to the target at once and nothing is returned.
  template <class T>
  static engine::GameObject* RotateTo(engine::GameObject& obj, const Params<T>& p);

  /// Each element in index order with the same record. ScaleTo skips elements that are not
  /// active in the hierarchy; MoveTo and RotateTo take every element.
  template <class T>
  static std::vector<engine::GameObject*>& MoveTo(std::vector<engine::GameObject*>& objs, const Params<T>& p) {
    for (engine::GameObject* g : objs) MoveTo(Element(g), p);
    return objs;
  }
  template <class T>
  static std::vector<engine::GameObject*>& ScaleTo(std::vector<engine::GameObject*>& objs, const Params<T>& p) {
    for (engine::GameObject* g : objs)
      if (Element(g).activeInHierarchy()) ScaleTo(*g, p);
    return objs;
  }
  template <class T>
  static std::vector<engine::GameObject*>& RotateTo(std::vector<engine::GameObject*>& objs, const Params<T>& p) {
    for (engine::GameObject* g : objs) RotateTo(Element(g), p);
    return objs;
  }

  template <class T>
  static engine::Transform& MoveTo(engine::Transform& t, const Params<T>& p) {
    MoveTo(t.gameObject(), p);
    return t;
  }
  template <class T>
  static engine::Transform& ScaleTo(engine::Transform& t, const Params<T>& p) {
    ScaleTo(t.gameObject(), p);
    return t;
  }
  template <class T>
  static engine::Transform& RotateTo(engine::Transform& t, const Params<T>& p) {
    RotateTo(t.gameObject(), p);
    return t;
  }

  /// `to3D` when present, otherwise per axis x, y, z, each defaulting to the object's current
  /// local (isLocal) or world angle.
  template <class T>
  static engine::Vector3 GetRotationTarget(engine::GameObject& obj, const TweenParams<T>& p);

  /// Plain stop of the library's tweens on `obj`, then StopCors.
  static engine::GameObject* StopTween(engine::GameObject& obj);
  /// Force stop of every tween on `obj`, then StopCors.
  static engine::GameObject* ForceStopTween(engine::GameObject& obj);
  /// Cancels the object's pending completion timers of all three kinds (move, rotate, scale).
  /// `forceStop` is accepted for callers that pass it and changes nothing.
  static void StopCors(engine::GameObject& obj, bool forceStop = false);

 private:
  template <class V>
  static V Required(const std::optional<V>& field, const char* name, const char* op, const engine::GameObject& obj) {
    if (!field) MissingField(name, op, obj);
    return *field;
  }
  [[noreturn]] static void MissingField(const char* name, const char* op, const engine::GameObject& obj);
  static engine::GameObject& Element(engine::GameObject* g);
  static engine::RectTransform& AnchoredLayout(engine::GameObject& obj);

  template <class T>
  static engine::TweenArgs LibraryArgs(engine::GameObject& obj, const TweenParams<T>& p, const char* op);
  template <class T>
  static void Callbacks(engine::GameObject& obj, const Params<T>& p, Registry& registry, const char* op);
};

template <class T>
engine::TweenArgs KiteTween::LibraryArgs(engine::GameObject& obj, const TweenParams<T>& p, const char* op) {
  KiteTweenRegistries::Watch(obj);  // every operation that registers passes here
  engine::TweenArgs args;
  args.id = p.id;
  args.cannotStop = Required(p.cannotStopFromOutside, "cannotStopFromOutside", op, obj);
  // The except-id lets the new tween survive the next plain stop once.
  args.exceptId = Required(p.stopPreviousTweens, "stopPreviousTweens", op, obj) ? p.id : std::string();
  args.isLocal = Required(p.isLocal, "isLocal", op, obj);
  args.time = Required(p.time, "time", op, obj);
  args.easeType = p.easeType;
  args.delay = p.delay.value_or(0.0f);  // absent: the library starts at once
  return args;
}

template <class T>
void KiteTween::Callbacks(engine::GameObject& obj, const Params<T>& p, Registry& registry, const char* op) {
  if (p->onStart) {
    // Not registered: the stop operations cannot cancel a start callback.
    Timer::RunAfter(p->delay.value_or(0.0f), [p] {
      if (p->onStart) p->onStart(p->onCompleteParams);
    });
  }
  if (p->onComplete) {
    const float after = Required(p->time, "time", op, obj) + Required(p->delay, "delay", op, obj) + 0.01f;
    registry[obj.instanceId()] = Timer::RunAfter(after, [p] {
      if (p->onComplete) p->onComplete(p->onCompleteParams);
    });
  }
}

template <class T>
engine::GameObject* KiteTween::MoveTo(engine::GameObject& obj, const Params<T>& params) {
  constexpr const char* op = "KiteTween::MoveTo";
  if (!params) throw std::invalid_argument(std::string(op) + " needs a TweenParams record");
  TweenParams<T>& p = *params;
  engine::Transform& tr = obj.transform();
  const bool anchored = p.isAnchoredElement.value_or(false);
  // The layout is read only by the steps that write or read an anchored position, and only after
  // the stop requests: a 3-D move of an anchored element needs none, and a move that fails for
  // want of one has still stopped the earlier tweens it asked to stop.

  p.id = engine::Tween::GenerateId();
  moveItemsCannotStop[obj.instanceId()] = Required(p.cannotStopFromOutside, "cannotStopFromOutside", op, obj);
  if (Required(p.stopPreviousTweens, "stopPreviousTweens", op, obj)) StopTween(obj);
  if (Required(p.forceStopPreviousTweens, "forceStopPreviousTweens", op, obj)) ForceStopTween(obj);

  if (p.from3D) {
    const engine::Vector3 f = *p.from3D;
    if (Required(p.isLocal, "isLocal", op, obj))
      tr.SetLocalPosition(anchored ? engine::Vector3(f.x, f.y, 0.0f) : f);
    else if (anchored)
      AnchoredLayout(obj).SetAnchoredPosition({f.x, f.y});
    else
      tr.SetPosition(f);
  }
  if (p.from2D) {
    const engine::Vector2 f = *p.from2D;
    if (Required(p.isLocal, "isLocal", op, obj))
      tr.SetLocalPosition({f.x, f.y, 0.0f});
    else if (anchored)
      AnchoredLayout(obj).SetAnchoredPosition(f);
    else
      tr.SetPosition({f.x, f.y, 0.0f});
  }

  // NOTE: the order of these tests is the rule. An anchored element with only `to3D` takes the
  // per-axis 2-D target (to3D ignored); with both `to3D` and `to2D` it takes `to3D` as a 3-D one.
  bool target2D = false;
  engine::Vector3 target3;
  engine::Vector2 target2;
  if (!p.to3D && !anchored) {
    const engine::Vector3 cur = Required(p.isLocal, "isLocal", op, obj) ? tr.localPosition() : tr.position();
    target3 = {p.x.value_or(cur.x), p.y.value_or(cur.y), p.z.value_or(cur.z)};
  } else if (!p.to2D && anchored) {
    target2D = true;
    const engine::Vector2 cur = Required(p.isLocal, "isLocal", op, obj)
                                    ? engine::Vector2(tr.localPosition().x, tr.localPosition().y)
                                    : AnchoredLayout(obj).anchoredPosition();
    target2 = {p.x.value_or(cur.x), p.y.value_or(cur.y)};
  } else if (p.to3D) {
    target3 = *p.to3D;
  } else {
    target2D = true;
    target2 = p.to2D.value_or(engine::Vector2{});
  }

  engine::TweenArgs args = LibraryArgs(obj, p, op);
  if (target2D) {
    AnchoredLayout(obj);  // refuses an object without a RectTransform, with a clear message
    // The interface tween looks the RectTransform up at every write, so one removed mid-tween is
    // never written through a stale reference.
    engine::UiTweens::MoveAnchored(obj, target2, std::move(args));
  } else {
    engine::Tween::MoveTo(obj, target3, std::move(args));
  }
  Callbacks(obj, params, moveItems, op);
  return &obj;
}

template <class T>
engine::GameObject* KiteTween::ScaleTo(engine::GameObject& obj, const Params<T>& params) {
  constexpr const char* op = "KiteTween::ScaleTo";
  if (!params) throw std::invalid_argument(std::string(op) + " needs a TweenParams record");
  TweenParams<T>& p = *params;
  engine::Transform& tr = obj.transform();
  p.id = engine::Tween::GenerateId();
  if (Required(p.stopPreviousTweens, "stopPreviousTweens", op, obj)) StopTween(obj);
  if (Required(p.forceStopPreviousTweens, "forceStopPreviousTweens", op, obj)) ForceStopTween(obj);
  scaleItemsCannotStop[obj.instanceId()] = Required(p.cannotStopFromOutside, "cannotStopFromOutside", op, obj);
  if (p.from3D) tr.SetLocalScale(*p.from3D);  // scale is local whatever isLocal says
  const engine::Vector3 cur = tr.localScale();
  const engine::Vector3 target =
      p.to3D.value_or(engine::Vector3{p.x.value_or(cur.x), p.y.value_or(cur.y), p.z.value_or(cur.z)});
  engine::Tween::ScaleTo(obj, target, LibraryArgs(obj, p, op));
  Callbacks(obj, params, scaleItems, op);
  return &obj;
}

template <class T>
engine::Vector3 KiteTween::GetRotationTarget(engine::GameObject& obj, const TweenParams<T>& p) {
  if (p.to3D) return *p.to3D;
  const engine::Transform& tr = obj.transform();
  const engine::Vector3 cur =
      Required(p.isLocal, "isLocal", "KiteTween::GetRotationTarget", obj) ? tr.localEulerAngles() : tr.eulerAngles();
  return {p.x.value_or(cur.x), p.y.value_or(cur.y), p.z.value_or(cur.z)};
}

template <class T>
engine::GameObject* KiteTween::RotateTo(engine::GameObject& obj, const Params<T>& params) {
  constexpr const char* op = "KiteTween::RotateTo";
  if (!params) throw std::invalid_argument(std::string(op) + " needs a TweenParams record");
  TweenParams<T>& p = *params;
  engine::Transform& tr = obj.transform();
  if (!engine::Application::isPlaying()) {
    // Outside play (an editing tool): no tween and no callbacks, the rotation is set at once.
    const engine::Vector3 target = GetRotationTarget(obj, p);
    if (Required(p.isLocal, "isLocal", op, obj))
      tr.SetLocalEulerAngles(target);
    else
      tr.SetEulerAngles(target);
    return nullptr;
  }
  p.id = engine::Tween::GenerateId();
  rotateItemsCannotStop[obj.instanceId()] = Required(p.cannotStopFromOutside, "cannotStopFromOutside", op, obj);
  if (Required(p.stopPreviousTweens, "stopPreviousTweens", op, obj)) StopTween(obj);
  if (Required(p.forceStopPreviousTweens, "forceStopPreviousTweens", op, obj)) ForceStopTween(obj);
  if (p.from3D) {
    if (Required(p.isLocal, "isLocal", op, obj))
      tr.SetLocalEulerAngles(*p.from3D);
    else
      tr.SetEulerAngles(*p.from3D);
  }
  const engine::Vector3 target = GetRotationTarget(obj, p);
  engine::Tween::RotateTo(obj, target, LibraryArgs(obj, p, op));
  Callbacks(obj, params, rotateItems, op);
  return &obj;
}

}  // namespace KiteSDK
