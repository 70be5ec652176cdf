#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/loop/FixedStepClock.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/DelayScheduler.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class GameObject;
class Component;
class Transform;

/// Everything that lives in one running game: objects, their components, frame routines, delayed
/// actions and the back-end systems. One world is current at a time; it can be built, run and
/// torn down many times in one process (tests do).
///
/// Its code is split by job: World.cpp (the frame, the systems, objects), WorldLifecycle.cpp
/// (what happens to components when objects are made, switched and destroyed: the rules are
/// written at its top) and RoutineScheduler (frame routines).
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The current world (the last one made that is still alive).
  static World* Current() { return current_; }

  GameObject* Create(std::string name = "GameObject");
  void Destroy(GameObject* obj);
  void Destroy(Component* component);
  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> RootObjects() const;
  std::vector<GameObject*> AllObjects() const;
  std::size_t ObjectCount() const { return objects_.size(); }

  /// Runs one frame of `realDeltaSeconds` of real time (the platform's clock). The order of a
  /// frame is written down at the top of World.cpp.
  void Frame(double realDeltaSeconds);
  /// Sends OnApplicationQuit to every live component and stops the play flag.
  void Quit();
  void SetFocus(bool focused);
  void SetPause(bool paused);

  template <class T>
  T& GetSystem() {
    auto it = systems_.find(std::type_index(typeid(T)));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    AddSystem(std::type_index(typeid(T)), std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  void SetSystem(std::unique_ptr<T> system) {
    AddSystem(std::type_index(typeid(T)), std::move(system));
  }

  DelayScheduler& delays() { return delays_; }

  /// Simulation-only frames: what a run with no screen needs. The game runs exactly as it
  /// would with one (every callback, fixed step, trigger, timer, tween, routine, animation event
  /// and the pose of every bone something follows), but work that only feeds pictures is
  /// skipped: particles are not simulated, and visibility is tested only for the objects whose
  /// components hear OnBecameVisible / OnBecameInvisible. Off by default; the headless program
  /// switches it on. Each system reads it where it has such work (see owner()), and the frame
  /// phases leave out the component types that feed pictures only (Component's kPicturesOnly).
  /// Set between frames.
  void SetSimulationOnly(bool on);
  bool simulationOnly() const { return simulationOnly_; }
  /// Counts the objects destroyed so far (Destroy calls that took effect): a holder of many
  /// references checks them again only when this moved.
  std::uint64_t destroyCount() const { return destroyCount_; }
  /// Changes whenever a component that hears visibility events is added or goes.
  std::uint64_t visibilityListenersVersion() const { return visibilityListenersVersion_; }

  // Frame routines (Component::StartCoroutine forwards here).
  Coroutine StartRoutine(Component& owner, Routine routine) { return routines_.Start(owner, std::move(routine)); }
  void StopRoutine(const Coroutine& handle) { routines_.Stop(handle); }
  void StopRoutinesOf(const Component& owner) { routines_.StopAllOf(owner); }
  bool IsRoutineRunning(const Coroutine& handle) const { return routines_.IsRunning(handle); }
  std::size_t RunningRoutineCount() const { return routines_.RunningCount(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
  void Register(Component& c);
  void Activate(GameObject& obj);
  void Deactivate(GameObject& obj);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RunPendingStarts();
  void FixedStep();
  /// The components of one frame phase that are active and enabled, in creation order. `version`
  /// changes with every change to `items`, so a walk knows when to find its place again.
  struct PhaseList {
    std::vector<Component*> items;
    std::uint64_t version = 0;
    void Insert(Component& c);
    void Erase(Component& c);
    static bool Before(const Component* c, std::uint64_t order);
  };
  /// Puts a component in or takes it out of the lists of the phases its type overrides, as its
  /// active-and-enabled flag turns (Component::RefreshFlags).
  void JoinPhases(Component& c, bool active);
  /// One frame phase (FixedUpdate, Update, LateUpdate) to every started, active and enabled
  /// component that existed when the phase began, in creation order.
  void CallPhase(PhaseList& list, const char* what, void (Component::*callback)());
  /// An application event (quit, focus, pause) to every component of every active object.
  template <class F>
  void CallApplicationEvent(const char* what, F&& f);
  void FlushDestroyed();
  void DestroyNow(GameObject& obj);
  void SnapshotInterpolated();

  static inline World* current_ = nullptr;
  World* previous_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; compacted after destruction
  // The active and enabled components whose type overrides FixedUpdate, Update or LateUpdate:
  // a frame walks only these, not the thousands put away in pools or switched off.
  PhaseList fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<Transform*> interpolated_;
  std::vector<Transform*> teleported_;  // Teleport() since the last fixed step ended
  std::uint64_t nextOrder_ = 1;

  std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> systemOrder_;

  RoutineScheduler routines_;
  DelayScheduler delays_;
  FixedStepClock clock_;
  bool tearingDown_ = false;
  bool simulationOnly_ = false;
  std::uint64_t destroyCount_ = 0;
  std::uint64_t visibilityListenersVersion_ = 0;
};

}  // namespace engine
