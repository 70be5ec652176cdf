#pragma once
#include <functional>

namespace engine {

class GameObject;

/// A callback of a tween. With a `target`, it runs only while that object still exists (a
/// completion "on the camera" is dropped once the camera is destroyed).
struct TweenCallback {
  std::function<void()> action;
  GameObject* target = nullptr;

  TweenCallback() = default;
  TweenCallback(std::function<void()> a, GameObject* on = nullptr) : action(std::move(a)), target(on) {}  // NOLINT
  explicit operator bool() const { return static_cast<bool>(action); }
};

}  // namespace engine
