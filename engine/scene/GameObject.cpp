/*
 * Keeps two process-wide tables of live objects, by id and by slot, and carries out lookups,
 * component attachment and active-state changes. The constructor enters an object in both tables
 * and the destructor removes it, so in between a lookup must also turn away objects already marked
 * destroyed. Create, Find and the tag searches use the current world and throw when there is none.
 * An active-state change first settles the flags down the tree, then reports each flipped object
 * to the world.
 */
#include "engine/scene/GameObject.h"

#include <atomic>
#include <stdexcept>
#include <unordered_map>

#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/scene/detail/LiveSlots.h"

namespace engine {
namespace {
// Starts at 1 because 0 means no object in FindByInstanceId and in a default ObjectRef.
std::atomic<std::uint64_t> gNextId{1};

// Every live object by instance id, for FindByInstanceId, and by slot, for ObjectRef. Objects
// live on the main thread only.
std::unordered_map<std::uint64_t, GameObject*>& Registry() {
  static std::unordered_map<std::uint64_t, GameObject*> registry;
  return registry;
}
scene_detail::LiveSlots<GameObject>& Slots() {
  static scene_detail::LiveSlots<GameObject> slots;
  return slots;
}

World& CurrentWorld() {
  World* w = World::Current();
  if (!w) throw std::logic_error("no world: make an engine::World before creating objects");
  return *w;
}
}  // namespace

// id_ must stay declared before slot_ in the class: members initialise in declaration order, and
// the slot is taken with the new id.
GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), id_(gNextId++), slot_(Slots().Add(id_, this)) {
  Registry()[id_] = this;
}

GameObject::~GameObject() {
  Registry().erase(id_);
  Slots().Remove(slot_, id_);
}

ObjectRef::ObjectRef(const GameObject& obj) : id_(obj.instanceId()), slot_(obj.slot_) {}

GameObject* ObjectRef::Get() const {
  GameObject* g = Slots().Find(slot_, id_);
  return g && !g->IsDestroyed() ? g : nullptr;
}

GameObject* GameObject::FindByInstanceId(std::uint64_t id) {
  if (id == 0) return nullptr;
  auto it = Registry().find(id);
  return it == Registry().end() || it->second->IsDestroyed() ? nullptr : it->second;
}

GameObject* GameObject::Create(std::string name) { return CurrentWorld().Create(std::move(name)); }

void GameObject::Destroy(GameObject* obj) {
  if (obj) obj->world().Destroy(obj);
}

void GameObject::Destroy(Component* component) {
  if (component) component->world().Destroy(component);
}

GameObject* GameObject::Find(std::string_view name) { return CurrentWorld().Find(name); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* g : CurrentWorld().AllObjects())
    if (g->activeInHierarchy() && g->CompareTag(tag)) return g;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : CurrentWorld().AllObjects())
    if (g->activeInHierarchy() && g->CompareTag(tag)) out.push_back(g);
  return out;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  if (destroyed_) throw std::logic_error("AddComponent on destroyed object '" + name_ + "'");
  Component& c = *component;
  c.gameObject_ = this;
  components_.push_back(std::move(component));
  // The first Transform attached becomes the object's own. This runs before the next line so that
  // a Transform gets a pointer to itself as well.
  if (!transform_) transform_ = dynamic_cast<Transform*>(&c);
  c.transform_ = transform_;
  world_->Register(c);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || destroyed_) return;
  activeSelf_ = value;
  Transform* p = transform_->parent();
  UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  // Collect every object whose state flips first, then call back: a callback that changes the
  // tree (reparents, destroys, activates) then cannot make the walk skip or repeat an object.
  std::vector<GameObject*> flipped;
  struct Walker {
    static void Walk(GameObject& g, bool parentOn, std::vector<GameObject*>& out) {
      // Example: a child with activeSelf_ true under an inactive parent gets false here; when the
      // parent comes on, both flip, parent first.
      bool now = parentOn && g.activeSelf_ && !g.destroyed_;
      if (now != g.activeInHierarchy_) {
        g.activeInHierarchy_ = now;
        g.RefreshComponentFlags();
        out.push_back(&g);
      }
      for (Transform* child : g.transform_->children()) Walk(child->gameObject(), now, out);
    }
  };
  Walker::Walk(*this, parentActive, flipped);
  // The flag is read afresh for each object, so a change made by an earlier callback decides which
  // call a later one gets.
  for (GameObject* g : flipped) {
    if (g->activeInHierarchy_)
      world_->Activate(*g);
    else
      world_->Deactivate(*g);
  }
}

}  // namespace engine
