#pragma once
// A reference to a GameObject that knows when the object is gone. Code that keeps an object across
// frames it does not own (a routine moving someone else's object, a callback target) holds one of
// these instead of a pointer, and stops when Get() turns null.
#include <cstdint>

namespace engine {

class GameObject;

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(const GameObject& obj);

  /// The object, or null once it was destroyed (from the Destroy call on, before its memory goes).
  GameObject* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  std::uint64_t instanceId() const { return id_; }

 private:
  std::uint64_t id_ = 0;
  std::uint32_t slot_ = 0;  // where the object is in the table of live objects
};

}  // namespace engine
