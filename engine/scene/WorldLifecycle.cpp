// The lifecycle of objects and components: what the world calls, and when, as objects are made,
// switched on and off, and destroyed. These rules are written down here once; each has a test in
// tests/engine/scene (lifecycle_test.cpp).
//
//   - AddComponent on an object active in the hierarchy calls Awake, then OnEnable if the
//     component is enabled; on an inactive object both wait until it first becomes active.
//   - Start runs once, before the component's first FixedUpdate or Update, and only while it is
//     active and enabled.
//   - Components are called in creation order in every phase. Components created during a phase
//     are not called in that phase (they get Start first, at the next phase that runs starts).
//   - Deactivating an object (or an ancestor) calls OnDisable on its enabled components and stops
//     every frame routine they own; those routines never resume. Activating calls Awake if it
//     never ran, then OnEnable.
//   - A callback that switches the object back (on during a deactivation, off during an
//     activation) ends that walk: the components not reached yet keep the state they had.
//   - Disabling a component calls OnDisable and stops its Update calls; its routines keep going.
//   - Destroy takes effect at once for callbacks (no Update, no routine resumes, component and
//     object references turn null) and at the end of the frame for memory: OnDisable (if
//     enabled) and OnDestroy run then, children first.
//   - Every walk is over a snapshot of the list it walks: a callback may add or destroy
//     components, its own object's included, without the walk reading freed memory.
//   - A callback that throws (anything, not only a std::exception) is logged with the
//     component's type and object name; the frame goes on with the next component.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Broadcast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

bool World::PhaseList::Before(const Component* c, std::uint64_t order) { return c->order_ < order; }

void World::PhaseList::Insert(Component& c) {
  auto at = std::lower_bound(items.begin(), items.end(), c.order_, Before);
  if (at != items.end() && *at == &c) return;
  items.insert(at, &c);
  ++version;
}

void World::PhaseList::Erase(Component& c) {
  auto at = std::lower_bound(items.begin(), items.end(), c.order_, Before);
  if (at == items.end() || *at != &c) return;
  items.erase(at);
  ++version;
}

void World::SetSimulationOnly(bool on) {
  if (simulationOnly_ == on) return;
  simulationOnly_ = on;
  for (Component* c : components_)
    if (c->phases_ & Component::kPicturesOnlyType) JoinPhases(*c, c->activeAndEnabled_);
}

void World::JoinPhases(Component& c, bool active) {
  if (simulationOnly_ && (c.phases_ & Component::kPicturesOnlyType)) active = false;
  const std::pair<std::uint8_t, PhaseList*> lists[] = {{Component::kFixedUpdatePhase, &fixedUpdaters_},
                                                       {Component::kUpdatePhase, &updaters_},
                                                       {Component::kLateUpdatePhase, &lateUpdaters_}};
  for (auto [bit, list] : lists)
    if (c.phases_ & bit) active ? list->Insert(c) : list->Erase(c);
}

void World::CallPhase(PhaseList& list, const char* what, void (Component::*callback)()) {
  // The walk reaches, in creation order, the components that existed when the phase began and
  // are active and enabled at their turn. A callback may switch others on or off, which puts them
  // in or takes them out of the list: the walk then finds its place again after the last one it
  // reached. Components made during the phase come after `limit` and wait for the next phase.
  const std::uint64_t limit = nextOrder_;
  std::uint64_t version = list.version;
  std::uint64_t last = 0;
  std::size_t i = 0;
  for (;;) {
    if (list.version != version) {
      version = list.version;
      i = static_cast<std::size_t>(
          std::upper_bound(list.items.begin(), list.items.end(), last,
                           [](std::uint64_t order, const Component* c) { return order < c->order_; }) -
          list.items.begin());
    }
    if (i >= list.items.size()) break;
    Component& c = *list.items[i++];
    if (c.order_ >= limit) break;
    last = c.order_;
    if (!c.started_ || !c.isActiveAndEnabled()) continue;
    GuardedCall(c, what, [&] { (c.*callback)(); });
  }
}

void World::Register(Component& c) {
  c.order_ = nextOrder_++;
  components_.push_back(&c);
  c.RefreshFlags();  // joins the lists of its phases if its object is active
  if (c.hearsVisibility()) ++visibilityListenersVersion_;
  GameObject& g = c.gameObject();
  if (!g.activeInHierarchy_) return;
  c.awoken_ = true;
  GuardedCall(c, "Awake", [&] { c.Awake(); });
  if (c.enabled_ && !c.destroyed_ && g.activeInHierarchy_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    GuardedCall(c, "OnEnable", [&] { c.OnEnable(); });
    pendingStart_.push_back(&c);
  }
}

void World::Activate(GameObject& g) {
  const std::vector<Component*> snapshot = Snapshot(g);
  for (Component* c : snapshot) {
    if (!g.activeInHierarchy_) return;  // a callback switched it off again: the rest stay off
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      GuardedCall(*c, "Awake", [&] { c->Awake(); });
    }
    if (c->enabled_ && !c->enabledCalled_ && g.activeInHierarchy_) {
      c->enabledCalled_ = true;
      GuardedCall(*c, "OnEnable", [&] { c->OnEnable(); });
      if (!c->started_) pendingStart_.push_back(c);
    }
  }
}

void World::Deactivate(GameObject& g) {
  const std::vector<Component*> snapshot = Snapshot(g);
  for (Component* c : snapshot) {
    if (g.activeInHierarchy_) return;  // a callback switched it on again: the rest stay on
    StopRoutinesOf(*c);
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      GuardedCall(*c, "OnDisable", [&] { c->OnDisable(); });
    }
  }
}

void World::EnableComponent(Component& c) {
  GameObject& g = c.gameObject();
  if (!g.activeInHierarchy_ || c.destroyed_ || c.enabledCalled_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    GuardedCall(c, "Awake", [&] { c.Awake(); });
  }
  c.enabledCalled_ = true;
  GuardedCall(c, "OnEnable", [&] { c.OnEnable(); });
  if (!c.started_) pendingStart_.push_back(&c);
}

void World::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  GuardedCall(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    const std::vector<Component*> batch = std::move(pendingStart_);
    pendingStart_.clear();
    Broadcast(
        batch, "Start", [](const Component& c) { return !c.started_ && c.isActiveAndEnabled(); },
        [](Component& c) {
          c.started_ = true;
          c.Start();
        });
  }
}

void World::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  ++destroyCount_;
  // Mark the whole subtree now so no further callback or routine reaches it this frame. Each
  // marked object is queued on its own: one moved out of the subtree before the frame ends
  // (SetParent) still goes, instead of being freed behind its new parent's back.
  struct Marker {
    static void Mark(World& w, GameObject& g) {
      g.destroyed_ = true;
      g.RefreshComponentFlags();
      w.pendingDestroy_.push_back(&g);
      for (auto& c : g.components_) w.StopRoutinesOf(*c);
      for (Transform* child : g.transform().children()) Mark(w, child->gameObject());
    }
  };
  Marker::Mark(*this, *obj);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("a Transform cannot be destroyed on its own; destroy the object '" + component->name() + "'");
    return;
  }
  StopRoutinesOf(*component);
  component->destroyed_ = true;
  component->RefreshFlags();
  pendingComponentDestroy_.push_back(component);
}

namespace {
// The end of one component's life: OnDisable if it is enabled, then OnDestroy if it ever woke.
void Finalize(Component& c, bool& enabledCalled, bool awoken) {
  if (enabledCalled) {
    enabledCalled = false;
    GuardedCall(c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (awoken) GuardedCall(c, "OnDestroy", [&] { c.OnDestroy(); });
}
}  // namespace

void World::DestroyNow(GameObject& obj) {
  if (obj.flushed_) return;  // went already with an ancestor
  obj.flushed_ = true;
  // Children first, so a parent's OnDestroy still finds itself whole but its children gone.
  std::vector<Transform*> kids = obj.transform().children();
  for (Transform* k : kids) DestroyNow(k->gameObject());
  // The object is marked destroyed, so its handlers cannot add components to it; the snapshot
  // keeps the walk safe all the same.
  for (Component* c : Snapshot(obj)) {
    c->destroyed_ = true;
    c->RefreshFlags();
    if (c->finalized_) continue;  // destroyed on its own earlier in this flush
    c->finalized_ = true;
    Finalize(*c, c->enabledCalled_, c->awoken_);
  }
  Transform& t = obj.transform();
  if (t.teleported_) std::erase(teleported_, &t);
  if (t.interpolate_) std::erase(interpolated_, &t);
  if (Transform* p = t.parent_) {
    std::erase(p->children_, &t);
    t.parent_ = nullptr;
  }
  for (Transform* k : t.children_) k->parent_ = nullptr;
  t.children_.clear();
  obj.destroyed_ = true;
  obj.activeInHierarchy_ = false;
  obj.RefreshComponentFlags();
}

void World::FlushDestroyed() {
  // Destroy calls made by OnDestroy handlers are served in the same flush.
  bool any = false;
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    any = true;
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (Component* c : comps) {
      if (c->gameObject().destroyed_) continue;  // goes with its object below
      c->finalized_ = true;
      Finalize(*c, c->enabledCalled_, c->awoken_);
    }
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (GameObject* g : objs) DestroyNow(*g);
    // Components removed on their own: drop every pointer to one before its memory goes.
    for (Component* c : comps) {
      GameObject& g = c->gameObject();
      if (g.destroyed_) continue;
      if (c->hearsVisibility()) ++visibilityListenersVersion_;
      std::erase(components_, c);
      JoinPhases(*c, false);  // it left them when it was destroyed; made sure of before it goes
      std::erase(pendingStart_, c);
      std::erase_if(g.components_, [&](auto& p) { return p.get() == c; });
    }
  }
  if (!any) return;
  auto gone = [](Component* c) { return c->destroyed_ || c->gameObject().destroyed_; };
  std::erase_if(components_, [&](Component* c) {
    if (!gone(c)) return false;
    if (c->hearsVisibility()) ++visibilityListenersVersion_;
    return true;
  });
  for (PhaseList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
    if (std::erase_if(list->items, gone) > 0) ++list->version;
  std::erase_if(pendingStart_, gone);
  routines_.Compact();  // those of what went away were stopped already
  std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
}

}  // namespace engine
