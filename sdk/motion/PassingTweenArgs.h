#pragma once
#include <memory>

#include "sdk/motion/TweenParams.h"

namespace engine {
class GameObject;
}

namespace KiteSDK {

/// A scene object together with the tween arguments meant for it.
template <class T = int>
struct PassingTweenArgs {
  engine::GameObject* go = nullptr;
  std::shared_ptr<TweenParams<T>> tweenParams;
};

}  // namespace KiteSDK
