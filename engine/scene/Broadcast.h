#pragma once
// The one way the engine calls into code it does not own: component callbacks, engine events,
// routine bodies and their wait conditions, tween callbacks, delayed actions, interface events.
//
// Two parts, always used together:
//   - GuardedCall runs one callback and catches everything it throws (a std::exception or
//     anything else), logs one line naming who threw and in what, and lets the caller go on;
//   - Broadcast walks a snapshot of a component list (callbacks may add or remove components
//     meanwhile, so a live list is never walked) and, before each call, asks whether the
//     component is still to be reached: what was destroyed or deactivated since the snapshot is
//     skipped.
// NOTE: a snapshot holds plain pointers. That is sound because a component's memory goes only in
// World's end-of-frame flush, which never runs inside a walk.
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;

/// "<Type> on '<object>'", the name a log line gives a component.
std::string Describe(const Component& c);

/// Logs "<who> threw in <what>: <message>" (or "threw a non-standard exception"); an empty
/// `what` leaves out " in <what>".
void ReportCallbackFailure(std::string_view who, std::string_view what, std::exception_ptr error);

/// Runs `f`; whatever it throws is logged under `who` and swallowed. False when it threw.
template <class F>
bool GuardedCall(std::string_view who, std::string_view what, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    ReportCallbackFailure(who, what, std::current_exception());
    return false;
  }
}

/// The same, with `who()` making the name only when the call threw (a name costs a string).
template <class Who, class F>
requires std::is_invocable_r_v<std::string, Who>
bool GuardedCall(Who&& who, std::string_view what, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    ReportCallbackFailure(who(), what, std::current_exception());
    return false;
  }
}

/// The same, naming the component the call was made to.
template <class F>
bool GuardedCall(const Component& c, std::string_view what, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    ReportCallbackFailure(Describe(c), what, std::current_exception());
    return false;
  }
}

/// A copy of the object's component list, in the order they were added.
std::vector<Component*> Snapshot(const GameObject& g);

/// Calls `call(c)` on each component of `snapshot` in order, guarded, that `reached(c)` still
/// accepts at the moment its turn comes.
template <class Reached, class Call>
void Broadcast(std::span<Component* const> snapshot, std::string_view what, Reached&& reached, Call&& call) {
  for (Component* c : snapshot) {
    if (!reached(*c)) continue;
    GuardedCall(*c, what, [&] { call(*c); });
  }
}

/// The rule for engine events sent to an object (triggers, visibility, animation events,
/// application events): the component is not destroyed and its object is still active in the
/// hierarchy. A listener that destroys or hides the object is the last one the event reaches.
bool ReachesObjectEvent(const Component& c);

/// An engine event to every component of `g` under ReachesObjectEvent.
template <class Call>
void BroadcastToObject(const GameObject& g, std::string_view what, Call&& call) {
  const std::vector<Component*> snapshot = Snapshot(g);
  Broadcast(snapshot, what, ReachesObjectEvent, std::forward<Call>(call));
}

}  // namespace engine
