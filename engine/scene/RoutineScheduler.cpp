/*
 * Runs coroutines in step with the frame and owns their coroutine frames. Start runs a routine to
 * its first suspension, Resume turns what it awaited into a deadline, a child or a condition, and
 * ResumeDue polls these and resumes what is ready. Finish takes the id out of byId_, so being in
 * that map is what counts as running, while the entry itself stays in entries_ until Compact.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/Broadcast.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// Slack for comparing accumulated double time against float waits.
constexpr double kTimeSlack = 1e-7;
}  // namespace

// Held by unique_ptr, so an Entry& in use stays valid when a nested Start grows entries_.
struct RoutineScheduler::Entry {
  std::uint64_t id = 0;
  Component* owner = nullptr;  // outlives the entry: the owner's end stops it first
  Routine::Handle handle{};
  RoutineWait wait;
  std::int64_t waitFrame = 0;
  double deadline = 0.0;
  std::uint64_t childId = 0;
  // True while the coroutine is executing; its frame must not be destroyed then.
  bool running = false;
  bool finished = false;
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (auto& e : entries_) {
    if (e->handle) e->handle.destroy();
    e->handle = {};
  }
  entries_.clear();
  byId_.clear();
}

Coroutine RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  // On refusal the routine argument still owns the coroutine and destroys it on return.
  if (owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) {
    Log::Warning("routine not started: '" + owner.name() + "' is inactive or destroyed");
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->handle = routine.Release();
  Entry& e = *entry;
  byId_[e.id] = &e;
  entries_.push_back(std::move(entry));
  const Coroutine handle{e.id};
  Resume(e);
  return handle;
}

void RoutineScheduler::Resume(Entry& e) {
  e.running = true;
  e.handle.resume();
  e.running = false;
  // The promise can still be read after the routine has ended, because final_suspend keeps the
  // frame until destroy().
  auto& promise = e.handle.promise();
  if (promise.error) {
    ReportCallbackFailure(Describe(*e.owner), "a routine", std::exchange(promise.error, nullptr));
    Finish(e);
    return;
  }
  if (e.finished || e.handle.done()) {
    Finish(e);
    return;
  }
  e.wait = std::move(promise.wait);
  // Back to the default, a one-frame wait, so no old condition or deadline is picked up by a later
  // suspension.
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
      // The child runs at once. If it ends in that run or is refused, its id is not in byId_ and
      // the parent goes on in a later frame.
      Coroutine c = Start(*e.owner, std::move(*child));
      e.childId = c.id;
      // The child's first run may have stopped this routine before the child had an id to go with.
      if (e.finished) Stop(c);
      break;
    }
    default:
      break;
  }
}

bool RoutineScheduler::WaitOver(Entry& e) {
  // A wait never ends in the frame it began.
  if (Time::frameCount() <= e.waitFrame) return false;
  switch (e.wait.kind) {
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::GameSeconds:
      // A deadline of 12.5 is met at 12.49999995, since the slack brings it to 12.50000005.
      return Time::timeAsDouble() + kTimeSlack >= e.deadline;
    case RoutineWait::Kind::RealSeconds:
      return Time::unscaledTimeAsDouble() + kTimeSlack >= e.deadline;
    case RoutineWait::Kind::Until:
      return !e.wait.predicate || e.wait.predicate();
    case RoutineWait::Kind::While:
      return !e.wait.predicate || !e.wait.predicate();
    case RoutineWait::Kind::Nested:
      return byId_.find(e.childId) == byId_.end();
  }
  return true;
}

void RoutineScheduler::Finish(Entry& e) {
  if (e.finished && !e.handle) return;
  e.finished = true;
  byId_.erase(e.id);
  // Ending a parent ends its child, down the chain; ending a child just lets its parent resume.
  if (e.childId) {
    auto it = byId_.find(e.childId);
    if (it != byId_.end()) Finish(*it->second);
  }
  // A routine that stops itself is destroyed once its resume returns (Resume comes back here).
  if (!e.running && e.handle) {
    e.handle.destroy();
    e.handle = {};
    e.wait = {};
  }
}

void RoutineScheduler::ResumeDue() {
  // Fixed before the loop, which goes by index because a resumed routine may append to entries_.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.finished) continue;
    if (e.owner->IsDestroyed() || !e.owner->gameObject().activeInHierarchy()) continue;  // stopped then already
    bool ready = false;
    // A wait condition is the owner's code: one that throws ends its routine, nothing more.
    if (!GuardedCall(*e.owner, "a routine's wait condition", [&] { ready = WaitOver(e); })) {
      Finish(e);
      continue;
    }
    if (ready) Resume(e);
  }
  Compact();
}

// A running entry is kept because Resume still uses it after the coroutine returns.
void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running; });
}

void RoutineScheduler::Stop(const Coroutine& handle) {
  if (!handle) return;
  auto it = byId_.find(handle.id);
  if (it != byId_.end()) Finish(*it->second);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (auto& e : entries_)
    if (!e->finished && e->owner == &owner) Finish(*e);
}

bool RoutineScheduler::IsRunning(const Coroutine& handle) const {
  return handle && byId_.find(handle.id) != byId_.end();
}

}  // namespace engine
