#pragma once
// The frame routines of one world: started on a component (which owns them), resumed once per
// frame after Update in the order they were started, stopped by handle, by owner, or when the
// owner is deactivated or destroyed (the world's lifecycle tells this scheduler).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/Coroutine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs `routine` up to its first wait right away; an empty handle when the owner cannot own
  /// routines now (inactive or destroyed).
  Coroutine Start(Component& owner, Routine routine);
  void Stop(const Coroutine& handle);
  void StopAllOf(const Component& owner);
  bool IsRunning(const Coroutine& handle) const;
  std::size_t RunningCount() const { return byId_.size(); }

  /// Resumes every routine whose wait is over; routines started meanwhile wait for the next frame.
  void ResumeDue();
  /// Frees what finished (the world calls it once its owners may be gone).
  void Compact();
  /// Destroys every routine without resuming it (the world is torn down).
  void Clear();

 private:
  struct Entry;
  void Resume(Entry& e);
  bool WaitOver(Entry& e);
  void Finish(Entry& e);

  std::vector<std::unique_ptr<Entry>> entries_;  // start order
  std::unordered_map<std::uint64_t, Entry*> byId_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
