#pragma once
// KiteTween keeps process-wide registries by object (completion timers, cannot-stop flags). A
// world that goes away takes its objects with it; this system, owned by that world and torn down
// after its objects, drops every entry whose object no longer exists, so a world built next
// starts with no stale entries (and no timers of a dead world kept alive).
#include "engine/scene/WorldSystem.h"

namespace engine {
class GameObject;
}

namespace KiteSDK {

class KiteTweenRegistries : public engine::WorldSystem {
 public:
  ~KiteTweenRegistries() override;
  /// Makes sure the world of `obj` clears the registries when it goes.
  static void Watch(engine::GameObject& obj);
  /// Drops the entries of objects that no longer exist.
  static void DropGone();
};

}  // namespace KiteSDK
