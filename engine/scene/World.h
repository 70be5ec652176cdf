#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Coroutine.h"
#include "engine/scene/DelayScheduler.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class GameObject;
class Component;
class Transform;

/// Everything that lives in one running game: objects, their components, frame routines, delayed
/// actions and the back-end systems. One world is current at a time; it can be built, run and
/// torn down many times in one process (tests do).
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

  // Frame routines (Component::StartCoroutine forwards here).
  Coroutine StartRoutine(Component& owner, Routine routine);
  void StopRoutine(const Coroutine& handle);
  void StopRoutinesOf(const Component& owner);
  bool IsRoutineRunning(const Coroutine& handle) const;
  std::size_t RunningRoutineCount() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  struct RoutineEntry;

  void AddSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
  void Register(Component& c);
  void Activate(GameObject& obj);
  void Deactivate(GameObject& obj);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void RunPendingStarts();
  void FixedStep();
  void ResumeRoutines();
  void ResumeEntry(RoutineEntry& e);
  bool WaitSatisfied(RoutineEntry& e);
  void FinishEntry(RoutineEntry& e);
  void FlushDestroyed();
  void DestroyNow(GameObject& obj);
  void SnapshotInterpolated();
  template <class F>
  void Call(Component& c, const char* what, F&& f);
  template <class F>
  void ForEachLive(F&& f);

  static inline World* current_ = nullptr;
  World* previous_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; compacted after destruction
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<Transform*> interpolated_;
  std::vector<Transform*> teleported_;  // Teleport() since the last fixed step ended
  std::uint64_t nextOrder_ = 1;

  std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> systemOrder_;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::unordered_map<std::uint64_t, RoutineEntry*> routineById_;
  std::uint64_t nextRoutineId_ = 1;

  DelayScheduler delays_;
  double accumulator_ = 0.0;
  bool tearingDown_ = false;
};

}  // namespace engine
