#pragma once
#include <string>

#include "engine/math/Vector2.h"
#include "engine/tween/TweenArgs.h"

namespace engine {

class GameObject;

/// Tweens of interface elements: what the tween library drives through a RectTransform. They are
/// ordinary tweens (Tween::Start), so ids, delay, ease, callbacks and the stop rules of
/// Tween::Stop / Tween::ForceStop apply to them as to any other.
class UiTweens {
 public:
  /// Moves the element's anchoredPosition (canvas units) from where it is when the tween starts
  /// (after its delay) to `to`. The anchored position is already relative to the parent's
  /// anchors, so `args.isLocal` changes nothing. Throws std::invalid_argument when `obj` has no
  /// RectTransform.
  static std::string MoveAnchored(GameObject& obj, Vector2 to, TweenArgs args = {});
};

}  // namespace engine
