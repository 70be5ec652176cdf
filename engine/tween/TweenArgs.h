#pragma once
#include <optional>
#include <string>

#include "engine/tween/EaseType.h"
#include "engine/tween/TweenCallback.h"

namespace engine {

/// The named arguments of a tween.
struct TweenArgs {
  /// The tween's id; empty: a fresh one (Tween::GenerateId) is taken.
  std::string id;
  /// Plain stops leave the tween running; only a force stop ends it.
  bool cannotStop = false;
  /// When equal to the tween's own id, the next plain stop spares it once and clears this.
  std::string exceptId;
  /// Values relative to the parent instead of world values (move, rotate, shake).
  bool isLocal = false;
  /// Seconds from start to end, and before the start. Game time unless `ignoreTimeScale`.
  float time = 1.0f;
  float delay = 0.0f;
  /// Absent: the library's default, Linear.
  std::optional<EaseType> easeType;
  bool ignoreTimeScale = false;
  /// When the delay is over (before the first value is written), and after the last value.
  TweenCallback onStart;
  TweenCallback onComplete;
};

}  // namespace engine
