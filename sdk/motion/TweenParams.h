#pragma once
// The argument record of KiteTween. Every field but the callbacks, their value and `id` may be
// absent; the constructor sets the defaults. Some fields must be present when an operation reads
// them (time, isLocal, the stop flags, and delay when there is a completion callback): an absent
// one makes the operation throw std::invalid_argument naming the field.
//
// KiteTween takes the record by shared pointer: one record may serve several operations (each
// overwrites `id`), and its callbacks read the record when they fire.
#include <functional>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"

namespace KiteSDK {

template <class T = int>
struct TweenParams {
  std::optional<engine::Vector3> to3D;            // target: position, scale, or rotation angles in degrees
  std::optional<engine::Vector3> from3D;          // start value, applied at once
  std::optional<engine::Vector2> to2D;            // anchored target of an interface element (move only)
  std::optional<engine::Vector2> from2D;          // anchored start (move only)
  std::optional<bool> isAnchoredElement = false;  // moved by its RectTransform's anchored position
  std::optional<float> x, y, z;                   // per-axis targets; an absent axis keeps its current value
  std::optional<float> time = 1.0f;               // seconds
  std::optional<float> delay = 0.0f;              // seconds before the tween starts
  std::optional<bool> isLocal = false;
  std::optional<bool> stopPreviousTweens = false;                       // plain-stop the object's tweens first
  std::optional<bool> forceStopPreviousTweens = false;                  // force-stop them first
  std::optional<bool> cannotStopFromOutside = false;                    // the new tween ignores plain stops
  std::optional<engine::Color> color;                                   // not used by move, scale or rotate
  std::optional<engine::EaseType> easeType = engine::EaseType::Linear;  // absent: the library's default
  std::function<void(T)> onComplete;                                    // once, 10 ms after the nominal end
  std::function<void(T)> onStart;                                       // once, when the delay has elapsed
  T onCompleteParams{};                                                 // passed to both callbacks
  std::string id;                                                       // the latest operation's tween id
};

}  // namespace KiteSDK
