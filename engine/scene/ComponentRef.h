#pragma once
// A reference to a component that knows when the component is gone: the typed counterpart of
// ObjectRef. The rule: a pointer to something another object owns (a component of another
// object, or of a child that someone else may destroy) is kept as a ComponentRef (or an
// ObjectRef for the object itself), never as a raw pointer. Get() turns null from the moment the
// component, or its object, is destroyed (before its memory goes at the end of the frame), and
// never reads freed memory afterwards.
//
// Holder fields are assigned from plain pointers (`hud->coinText = label;`); reading one that
// is gone through `->` throws std::logic_error (a clear error, which the guarded broadcast logs),
// so code that may outlive its target tests the reference first: `if (coinText) ...`.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

class Component;

namespace component_ref_detail {
/// True while the component with this id (in this slot of the table of live components) exists
/// and is not destroyed.
bool IsLive(std::uint32_t slot, std::uint64_t componentId);
std::uint64_t IdOf(const Component* component);
std::uint32_t SlotOf(const Component* component);
[[noreturn]] void ThrowGone(const std::type_info& type);
}  // namespace component_ref_detail

template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(std::nullptr_t) {}  // NOLINT: a holder field is cleared with `= nullptr`
  ComponentRef(T* component)       // NOLINT: holder fields are assigned from AddComponent results
      : ptr_(component), id_(component_ref_detail::IdOf(component)), slot_(component_ref_detail::SlotOf(component)) {}

  /// The component, or null once it (or its object) was destroyed.
  T* Get() const { return id_ != 0 && component_ref_detail::IsLive(slot_, id_) ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    if (!p) component_ref_detail::ThrowGone(typeid(T));
    return p;
  }
  T& operator*() const { return *operator->(); }

  /// Same target (whether or not it is still there).
  bool operator==(const ComponentRef& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* ptr_ = nullptr;
  std::uint64_t id_ = 0;
  std::uint32_t slot_ = 0;
};

}  // namespace engine
