/*
 * Gives each component its identity and its cached state, and passes routine and enable requests
 * on to the world. Construction registers the component in a table of live ones under a fresh id,
 * and destruction removes it; ComponentRef checks that table before handing out its pointer. The
 * world, name and tag calls go through gameObject_ unchecked, so they need a component already
 * attached to an object.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "engine/scene/ComponentRef.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/detail/LiveSlots.h"

namespace engine {
namespace {
// Starts at 1 because ComponentRef uses id 0 for "no component".
std::uint64_t gNextComponentId = 1;

// Every component alive, by slot, for ComponentRef. Components live on the main thread only.
scene_detail::LiveSlots<const Component>& Slots() {
  static scene_detail::LiveSlots<const Component> slots;
  return slots;
}

// The demangler returns a malloc'd buffer, hence std::free; on failure the mangled name is
// returned instead.
std::string Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}
}  // namespace

namespace component_ref_detail {
bool IsLive(std::uint32_t slot, std::uint64_t componentId) {
  const Component* c = Slots().Find(slot, componentId);
  return c && !c->IsDestroyed();
}

std::uint64_t IdOf(const Component* component) { return component ? component->componentId() : 0; }
std::uint32_t SlotOf(const Component* component) { return component ? component->componentSlot() : 0; }

void ThrowGone(const std::type_info& type) {
  throw std::logic_error("a reference to a " + Demangle(type.name()) + " that was destroyed was used");
}
}  // namespace component_ref_detail

// slot_ is registered with id_, so id_ must stay declared before slot_ in the class.
Component::Component() : id_(gNextComponentId++), slot_(Slots().Add(id_, this)) {}

Component::~Component() { Slots().Remove(slot_, id_); }

World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

// typeid on a polymorphic object gives the most derived type, so subclasses are named without
// overriding this.
std::string Component::TypeName() const { return Demangle(typeid(*this).name()); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::RefreshFlags() {
  // NOTE: destroying an object marks the object, not each component's own flag (GetComponent
  // must still find them in OnDestroy), so both flags take in the object's.
  const bool objectGone = gameObject_ && gameObject_->IsDestroyed();
  gone_ = destroyed_ || objectGone;
  const bool was = activeAndEnabled_;
  activeAndEnabled_ = enabled_ && !gone_ && gameObject_ && gameObject_->activeInHierarchy();
  // The world is told only of a change. A component not yet attached stays inactive, so it does
  // not reach world(), which would dereference a null gameObject_.
  if (activeAndEnabled_ != was) world().JoinPhases(*this, activeAndEnabled_);
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Refreshed before the world is called, so whatever that call runs already sees the new
  // isActiveAndEnabled().
  RefreshFlags();
  if (value)
    world().EnableComponent(*this);
  else
    world().DisableComponent(*this);
}

Coroutine Component::StartCoroutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(const Coroutine& handle) { world().StopRoutine(handle); }
void Component::StopAllCoroutines() { world().StopRoutinesOf(*this); }

}  // namespace engine
