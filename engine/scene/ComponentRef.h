#pragma once
// A reference to a component another object owns that knows when the component is gone: the
// component analogue of ObjectRef. Fields that name a component of some other object (the
// runner a manager drives, the hoop group a level hands to the runner) hold one of these, never a
// raw pointer, so a torn-down object reads as null instead of dangling.
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* component) { Set(component); }  // NOLINT: implicit, like a pointer assignment
  ComponentRef& operator=(T* component) {
    Set(component);
    return *this;
  }

  /// The component, or null once it (or its object) was destroyed.
  T* Get() const {
    if (!ptr_) return nullptr;
    GameObject* obj = owner_.Get();
    if (!obj) return nullptr;
    // NOTE: a component destroyed on its own frees its memory while its object lives on, so the
    // pointer is only trusted while the object still lists it.
    for (const auto& c : obj->components())
      if (c.get() == static_cast<const Component*>(ptr_)) return ptr_->IsDestroyed() ? nullptr : ptr_;
    return nullptr;
  }
  T* operator->() const { return Get(); }
  /// Only for a reference known to be alive (dereferencing a gone one is an error).
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ComponentRef& o) const { return Get() == o.Get(); }

 private:
  void Set(T* component) {
    ptr_ = component;
    owner_ = component ? ObjectRef(component->gameObject()) : ObjectRef();
  }
  T* ptr_ = nullptr;
  ObjectRef owner_;
};

}  // namespace engine
