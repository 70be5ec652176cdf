#pragma once
// A reference to a component another object owns that knows when it is gone: the scene-set fields
// of game components (a gate's two gate halves, a hoop's defender) hold these instead of pointers.
// Get() turns null once the component or its object is destroyed, so a level object that outlives
// a piece of its scene never touches freed memory.
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(std::nullptr_t) {}                 // NOLINT(google-explicit-constructor): reads like a pointer
  ComponentRef(T* component) { Set(component); }  // NOLINT(google-explicit-constructor)

  void Set(T* component) {
    ptr_ = component;
    owner_ = component ? ObjectRef(static_cast<const Component*>(component)->gameObject()) : ObjectRef();
  }
  ComponentRef& operator=(T* component) {
    Set(component);
    return *this;
  }

  /// The component, or null once it or its object was destroyed.
  T* Get() const {
    GameObject* obj = owner_.Get();
    if (!obj || !ptr_) return nullptr;
    // The address is only compared, never followed, until the owner vouches for it: a component
    // destroyed on its own leaves the object's list (and may be freed) while the object lives.
    for (const auto& c : obj->components())
      if (c.get() == static_cast<const Component*>(ptr_)) return c->IsDestroyed() ? nullptr : ptr_;
    return nullptr;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* ptr_ = nullptr;
  ObjectRef owner_;
};

}  // namespace engine
