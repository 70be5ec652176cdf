// The frame loop and the lifecycle of objects and components.
//
// One frame (World::Frame), in this order:
//   1. Time advances: the real frame time is capped at Time::maximumDeltaTime(), scaled by the
//      time scale, and added to the fixed-step accumulator.
//   2. Wall-clock delays whose time has come run (DelayScheduler), between frames.
//   3. As many fixed steps as the accumulator owes, at most kMaxFixedStepsPerFrame: pending Start
//      calls, then FixedUpdate of every live component, then each system's FixedStep (physics
//      moves bodies and sends trigger-enter events there).
//   4. Pending Start calls, then Update of every live component.
//   5. Frame routines resume (those whose wait is over), in the order they were started.
//   6. Each system's AfterUpdate (animators pose bones).
//   7. LateUpdate of every live component.
//   8. Each system's LateFrame (tweens advance).
//   9. Deferred destruction: OnDisable and OnDestroy of what was destroyed this frame, then the
//      memory goes.
//  10. Each system's Render with the fixed-step blend factor.
//
// Lifecycle rules (each has a test in tests/engine/loop):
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
//   - Destroy takes effect at once for callbacks (no Update, no routine resumes) and at the end of
//     the frame for memory: OnDisable (if enabled) and OnDestroy run then, children first.
//   - A callback that throws is logged with the component's type and object name; the frame goes
//     on with the next component.
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"

namespace engine {
namespace {
constexpr int kMaxFixedStepsPerFrame = 64;
// Slack for comparing accumulated double time against float steps and waits.
constexpr double kTimeSlack = 1e-7;
}  // namespace

struct World::RoutineEntry {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle handle{};
  RoutineWait wait;
  std::int64_t waitFrame = 0;
  double deadline = 0.0;
  std::uint64_t childId = 0;
  bool running = false;
  bool finished = false;
};

World::World() {
  previous_ = current_;
  current_ = this;
  Time::Reset();
  Input::Reset();
  Application::ClearQuitRequest();
  Application::focused_ = true;
}

World::~World() {
  tearingDown_ = true;
  // Everything still alive is disabled and destroyed, children before parents; again for what
  // OnDestroy handlers made meanwhile (bounded: a handler that always makes one more is a bug).
  constexpr int kTeardownRounds = 8;
  for (int round = 0;; ++round) {
    std::vector<GameObject*> live = RootObjects();
    if (live.empty()) break;
    if (round == kTeardownRounds) {
      Log::Error("world torn down with " + std::to_string(live.size()) +
                 " objects still made by OnDestroy handlers; they go without callbacks");
      break;
    }
    for (GameObject* obj : live) Destroy(obj);
    FlushDestroyed();
  }
  for (auto& e : routines_) {
    if (e->handle) e->handle.destroy();
    e->handle = {};
  }
  routines_.clear();
  routineById_.clear();
  delays_.Clear();
  objects_.clear();
  systemOrder_.clear();
  systems_.clear();
  if (current_ == this) current_ = previous_;
  if (!current_) Application::SetPlaying(false);
}

void World::AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
  WorldSystem* raw = system.get();
  auto it = systems_.find(type);
  if (it != systems_.end()) {
    systemOrder_.erase(std::remove(systemOrder_.begin(), systemOrder_.end(), it->second.get()), systemOrder_.end());
  }
  systems_[type] = std::move(system);
  systemOrder_.push_back(raw);
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](WorldSystem* a, WorldSystem* b) { return a->Priority() > b->Priority(); });
}

GameObject* World::Create(std::string name) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* raw = obj.get();
  objects_.push_back(std::move(obj));
  raw->activeInHierarchy_ = true;
  raw->AddComponent<Transform>();
  return raw;
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& obj : objects_)
    if (!obj->destroyed_ && obj->activeInHierarchy_ && obj->name_ == name) return obj.get();
  return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& obj : objects_)
    if (!obj->destroyed_ && !obj->transform().parent()) out.push_back(obj.get());
  return out;
}

std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& obj : objects_)
    if (!obj->destroyed_) out.push_back(obj.get());
  return out;
}

template <class F>
void World::Call(Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(c.TypeName() + " on '" + c.name() + "' threw in " + what + ": " + e.what());
  } catch (...) {
    Log::Error(c.TypeName() + " on '" + c.name() + "' threw a non-standard exception in " + what);
  }
}

template <class F>
void World::ForEachLive(F&& f) {
  // Indexing (not iterators): components added during the walk may grow the vector; they are
  // beyond `count` and wait for the next phase.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->isActiveAndEnabled()) f(*c);
  }
}

void World::Register(Component& c) {
  c.order_ = nextOrder_++;
  components_.push_back(&c);
  GameObject& g = c.gameObject();
  if (!g.activeInHierarchy_) return;
  c.awoken_ = true;
  Call(c, "Awake", [&] { c.Awake(); });
  if (c.enabled_ && !c.destroyed_ && g.activeInHierarchy_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    Call(c, "OnEnable", [&] { c.OnEnable(); });
    pendingStart_.push_back(&c);
  }
}

void World::Activate(GameObject& g) {
  // Copy: a callback may add components to this object.
  std::vector<Component*> list;
  for (auto& c : g.components_) list.push_back(c.get());
  for (Component* c : list) {
    if (!g.activeInHierarchy_) return;  // a callback switched it off again: the rest stay off
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      Call(*c, "Awake", [&] { c->Awake(); });
    }
    if (c->enabled_ && !c->enabledCalled_ && g.activeInHierarchy_) {
      c->enabledCalled_ = true;
      Call(*c, "OnEnable", [&] { c->OnEnable(); });
      if (!c->started_) pendingStart_.push_back(c);
    }
  }
}

void World::Deactivate(GameObject& g) {
  std::vector<Component*> list;
  for (auto& c : g.components_) list.push_back(c.get());
  for (Component* c : list) {
    if (g.activeInHierarchy_) return;  // a callback switched it on again: the rest stay on
    StopRoutinesOf(*c);
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      Call(*c, "OnDisable", [&] { c->OnDisable(); });
    }
  }
}

void World::EnableComponent(Component& c) {
  GameObject& g = c.gameObject();
  if (!g.activeInHierarchy_ || c.destroyed_ || c.enabledCalled_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    Call(c, "Awake", [&] { c.Awake(); });
  }
  c.enabledCalled_ = true;
  Call(c, "OnEnable", [&] { c.OnEnable(); });
  if (!c.started_) pendingStart_.push_back(&c);
}

void World::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  Call(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  // Mark the whole subtree now so no further callback or routine reaches it this frame. Each
  // marked object is queued on its own: one moved out of the subtree before the frame ends
  // (SetParent) still goes, instead of being freed behind its new parent's back.
  struct Marker {
    static void Mark(World& w, GameObject& g) {
      g.destroyed_ = true;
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
  pendingComponentDestroy_.push_back(component);
}

void World::DestroyNow(GameObject& obj) {
  if (obj.flushed_) return;  // went already with an ancestor
  obj.flushed_ = true;
  // Children first, so a parent's OnDestroy still finds itself whole but its children gone.
  std::vector<Transform*> kids = obj.transform().children();
  for (Transform* k : kids) DestroyNow(k->gameObject());
  for (auto& c : obj.components_) {
    c->destroyed_ = true;
    if (c->finalized_) continue;  // destroyed on its own earlier in this flush
    c->finalized_ = true;
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      Call(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->awoken_) Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
  }
  Transform& t = obj.transform();
  if (t.teleported_) std::erase(teleported_, &t);
  if (t.interpolate_) {
    interpolated_.erase(std::remove(interpolated_.begin(), interpolated_.end(), &t), interpolated_.end());
  }
  if (Transform* p = t.parent_) {
    auto& s = p->children_;
    s.erase(std::remove(s.begin(), s.end(), &t), s.end());
    t.parent_ = nullptr;
  }
  for (Transform* k : t.children_) k->parent_ = nullptr;
  t.children_.clear();
  obj.destroyed_ = true;
  obj.activeInHierarchy_ = false;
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
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Call(*c, "OnDisable", [&] { c->OnDisable(); });
      }
      if (c->awoken_) Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (GameObject* g : objs) {
      DestroyNow(*g);
    }
    // Components removed on their own: drop every pointer to one before its memory goes.
    for (Component* c : comps) {
      GameObject& g = c->gameObject();
      if (g.destroyed_) continue;
      std::erase(components_, c);
      std::erase(pendingStart_, c);
      auto& list = g.components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    }
  }
  if (!any) return;
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [](Component* c) { return c->destroyed_ || c->gameObject().destroyed_; }),
                    components_.end());
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [](Component* c) { return c->destroyed_ || c->gameObject().destroyed_; }),
                      pendingStart_.end());
  // Compact routines that belonged to what went away (they were stopped already).
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return e->finished && !e->running; }),
                  routines_.end());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
                 objects_.end());
}

void World::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : batch) {
      if (c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      Call(*c, "Start", [&] { c->Start(); });
    }
  }
}

void World::SnapshotInterpolated() {
  for (Transform* t : interpolated_) t->SnapshotForInterpolation();
}

void World::FixedStep() {
  // NOTE: the step keeps the size it was paid for with; a FixedUpdate that changes the fixed step
  // changes the next one.
  const float dt = Time::fixedDeltaTime_;
  Time::stepDeltaTime_ = dt;
  Time::inFixedStep_ = true;
  SnapshotInterpolated();
  RunPendingStarts();
  ForEachLive([this](Component& c) { Call(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
  for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(dt);
  for (Transform* t : teleported_) t->teleported_ = false;
  teleported_.clear();
  Time::fixedTime_ += static_cast<double>(dt);
  Time::inFixedStep_ = false;
}

void World::Frame(double realDeltaSeconds) {
  if (!(realDeltaSeconds >= 0.0)) realDeltaSeconds = 0.0;
  Time::frameCount_ += 1;
  Time::unscaledDeltaTime_ = static_cast<float>(realDeltaSeconds);
  Time::unscaledTime_ += realDeltaSeconds;
  const double capped = std::min(realDeltaSeconds, static_cast<double>(Time::maximumDeltaTime_));
  const double scaled = capped * static_cast<double>(Time::timeScale_);
  Time::deltaTime_ = static_cast<float>(scaled);

  delays_.RunDue(Time::unscaledTime_);

  accumulator_ += scaled;
  int steps = 0;
  while (accumulator_ + kTimeSlack >= static_cast<double>(Time::fixedDeltaTime_)) {
    if (steps == kMaxFixedStepsPerFrame) {
      // Too far behind: drop the debt rather than spiral (the game slows down instead).
      accumulator_ = 0.0;
      break;
    }
    accumulator_ -= static_cast<double>(Time::fixedDeltaTime_);
    FixedStep();
    ++steps;
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  Time::time_ += scaled;
  Time::fixedAlpha_ =
      static_cast<float>(std::clamp(accumulator_ / static_cast<double>(Time::fixedDeltaTime_), 0.0, 1.0));

  RunPendingStarts();
  ForEachLive([this](Component& c) { Call(c, "Update", [&] { c.Update(); }); });
  ResumeRoutines();
  for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->AfterUpdate();
  ForEachLive([this](Component& c) { Call(c, "LateUpdate", [&] { c.LateUpdate(); }); });
  for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->LateFrame();
  FlushDestroyed();
  for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Render(Time::fixedAlpha_);
}

void World::Quit() {
  for (GameObject* g : AllObjects()) {
    if (!g->activeInHierarchy_) continue;
    for (auto& c : g->components_)
      if (!c->destroyed_) Call(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
  Application::SetPlaying(false);
}

void World::SetFocus(bool focused) {
  if (Application::focused_ == focused) return;
  Application::focused_ = focused;
  for (GameObject* g : AllObjects()) {
    if (!g->activeInHierarchy_) continue;
    for (auto& c : g->components_)
      if (!c->destroyed_) Call(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
  }
}

void World::SetPause(bool paused) {
  for (GameObject* g : AllObjects()) {
    if (!g->activeInHierarchy_) continue;
    for (auto& c : g->components_)
      if (!c->destroyed_) Call(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

// --- Frame routines ---

Coroutine World::StartRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (owner.destroyed_ || owner.gameObject().destroyed_ || !owner.gameObject().activeInHierarchy_) {
    Log::Warning("routine not started: '" + owner.name() + "' is inactive or destroyed");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = &owner;
  entry->handle = routine.Release();
  RoutineEntry& e = *entry;
  routineById_[e.id] = &e;
  routines_.push_back(std::move(entry));
  const Coroutine handle{e.id};
  ResumeEntry(e);  // runs up to its first wait right away
  return handle;
}

void World::ResumeEntry(RoutineEntry& e) {
  e.running = true;
  e.handle.resume();
  e.running = false;
  auto& promise = e.handle.promise();
  if (promise.error) {
    std::exception_ptr err = std::exchange(promise.error, nullptr);
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& ex) {
      Log::Error(e.owner->TypeName() + " on '" + e.owner->name() + "': routine threw: " + ex.what());
    } catch (...) {
      Log::Error(e.owner->TypeName() + " on '" + e.owner->name() + "': routine threw a non-standard exception");
    }
    FinishEntry(e);
    return;
  }
  if (e.finished || e.handle.done()) {
    FinishEntry(e);
    return;
  }
  e.wait = std::move(promise.wait);
  promise.wait = {};
  e.waitFrame = Time::frameCount();
  switch (e.wait.kind) {
    case RoutineWait::Kind::GameSeconds:
      e.deadline = Time::timeAsDouble() + e.wait.seconds;
      break;
    case RoutineWait::Kind::RealSeconds:
      e.deadline = Time::unscaledTimeAsDouble() + e.wait.seconds;
      break;
    case RoutineWait::Kind::Nested: {
      std::shared_ptr<Routine> child = std::move(e.wait.nested);
      Coroutine c = StartRoutine(*e.owner, std::move(*child));
      e.childId = c.id;
      // The child's first run may have stopped this routine before the child had an id to go with.
      if (e.finished) StopRoutine(c);
      break;
    }
    default:
      break;
  }
}

bool World::WaitSatisfied(RoutineEntry& e) {
  // A wait never ends in the frame it began.
  if (Time::frameCount() <= e.waitFrame) return false;
  switch (e.wait.kind) {
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::GameSeconds:
      return Time::timeAsDouble() + kTimeSlack >= e.deadline;
    case RoutineWait::Kind::RealSeconds:
      return Time::unscaledTimeAsDouble() + kTimeSlack >= e.deadline;
    case RoutineWait::Kind::Until:
      return !e.wait.predicate || e.wait.predicate();
    case RoutineWait::Kind::While:
      return !e.wait.predicate || !e.wait.predicate();
    case RoutineWait::Kind::Nested:
      return routineById_.find(e.childId) == routineById_.end();
  }
  return true;
}

void World::FinishEntry(RoutineEntry& e) {
  if (e.finished && !e.handle) return;
  e.finished = true;
  routineById_.erase(e.id);
  if (e.childId) {
    auto it = routineById_.find(e.childId);
    if (it != routineById_.end()) FinishEntry(*it->second);
  }
  // A routine that stops itself is destroyed once its resume returns (ResumeEntry comes back here).
  if (!e.running && e.handle) {
    e.handle.destroy();
    e.handle = {};
    e.wait = {};
  }
}

void World::ResumeRoutines() {
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.finished) continue;
    if (!e.owner->isActiveAndEnabled() && (e.owner->destroyed_ || !e.owner->gameObject().activeInHierarchy_)) {
      continue;  // stopped already when that happened; defensive
    }
    bool ready = false;
    try {
      ready = WaitSatisfied(e);
    } catch (const std::exception& ex) {
      Log::Error(e.owner->TypeName() + " on '" + e.owner->name() + "': routine wait condition threw: " + ex.what());
      FinishEntry(e);
      continue;
    }
    if (ready) ResumeEntry(e);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::unique_ptr<RoutineEntry>& e) { return e->finished && !e->running; }),
                  routines_.end());
}

void World::StopRoutine(const Coroutine& handle) {
  if (!handle) return;
  auto it = routineById_.find(handle.id);
  if (it != routineById_.end()) FinishEntry(*it->second);
}

void World::StopRoutinesOf(const Component& owner) {
  for (auto& e : routines_)
    if (!e->finished && e->owner == &owner) FinishEntry(*e);
}

bool World::IsRoutineRunning(const Coroutine& handle) const {
  return handle && routineById_.find(handle.id) != routineById_.end();
}

std::size_t World::RunningRoutineCount() const { return routineById_.size(); }

}  // namespace engine
