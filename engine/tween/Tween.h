#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenArgs.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class GameObject;

/// The tween library's front door, on the current world's TweenSystem. Every start returns the
/// tween's id; several tweens may run on one object at once.
class Tween {
 public:
  /// A fresh id, unique within the process.
  static std::string GenerateId();

  /// Moves the world position (or the local one with `args.isLocal`) to `to`.
  static std::string MoveTo(GameObject& obj, Vector3 to, TweenArgs args = {});
  /// Scales the local scale to `to`.
  static std::string ScaleTo(GameObject& obj, Vector3 to, TweenArgs args = {});
  /// Rotates to the Euler angles `to` (degrees), world or local.
  static std::string RotateTo(GameObject& obj, Vector3 to, TweenArgs args = {});
  /// Shakes the position by up to `amount` per axis for `args.time` seconds, then puts it back
  /// and calls `args.onComplete`. The ease is ignored (the shake fades out evenly). A stop puts
  /// the position back too, but calls nothing.
  static std::string ShakePosition(GameObject& obj, Vector3 amount, TweenArgs args = {});
  /// Any other value (an interface element's anchored position): see TweenTargets.h.
  static std::string Start(GameObject& obj, std::unique_ptr<TweenTarget> target, TweenArgs args = {});

  static void Stop(GameObject& obj);
  static void ForceStop(GameObject& obj);
  static std::size_t Count(const GameObject& obj);
  static bool IsRunning(const std::string& id);
};

}  // namespace engine
