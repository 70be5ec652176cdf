// The world and its frame: objects, systems, and the order of one frame. What happens to
// components as objects are made, switched and destroyed is in WorldLifecycle.cpp (its rules are
// written at its top); frame routines are in RoutineScheduler.cpp; the fixed-step arithmetic is
// engine/loop/FixedStepClock.
//
// One frame (World::Frame), in this order:
//   1. Time advances: the real frame time is capped at Time::maximumDeltaTime(), scaled by the
//      time scale, and owed to the fixed-step clock.
//   2. Wall-clock delays whose time has come run (DelayScheduler), between frames.
//   3. As many fixed steps as the clock owes, at most FixedStepClock::kMaxStepsPerFrame: pending
//      Start calls, then FixedUpdate of every live component, then each system's FixedStep
//      (physics moves bodies and sends trigger-enter events there).
//   4. Pending Start calls, then Update of every live component.
//   5. Frame routines resume (those whose wait is over), in the order they were started.
//   6. Each system's AfterUpdate (animators pose bones and send their events).
//   7. LateUpdate of every live component.
//   8. Each system's LateFrame (the interface's presses and clicks, tweens advance).
//   9. Deferred destruction: OnDisable and OnDestroy of what was destroyed this frame, then the
//      memory goes.
//  10. Each system's Render with the fixed-step blend factor (visibility events come from here).
//
// Every call into a component, or into code a component gave the engine (routines, their wait
// conditions, tween callbacks, delayed actions), goes through the guarded broadcast
// (Broadcast.h): a walk over a snapshot that skips what was destroyed or deactivated meanwhile,
// and a failure logged with the component's type and object name.
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/Broadcast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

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
  routines_.Clear();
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
  raw->owner_ = this;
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
  CallPhase(fixedUpdaters_, "FixedUpdate", &Component::FixedUpdate);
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
  const double scaled = clock_.BeginFrame(realDeltaSeconds, static_cast<double>(Time::maximumDeltaTime_),
                                          static_cast<double>(Time::timeScale_));
  Time::deltaTime_ = static_cast<float>(scaled);
  if (Trace::On()) Trace::SetClock(Time::frameCount_, Time::unscaledTime_, Time::time_ + scaled);

  delays_.RunDue(Time::unscaledTime_);

  // The step is read again before each one: a FixedUpdate may change it.
  while (clock_.TakeStep(static_cast<double>(Time::fixedDeltaTime_))) FixedStep();
  Time::time_ += scaled;
  Time::fixedAlpha_ = clock_.BlendFactor(static_cast<double>(Time::fixedDeltaTime_));

  RunPendingStarts();
  CallPhase(updaters_, "Update", &Component::Update);
  routines_.ResumeDue();
  for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->AfterUpdate();
  CallPhase(lateUpdaters_, "LateUpdate", &Component::LateUpdate);
  for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->LateFrame();
  FlushDestroyed();
  for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Render(Time::fixedAlpha_);
}

template <class F>
void World::CallApplicationEvent(const char* what, F&& f) {
  for (GameObject* g : AllObjects()) BroadcastToObject(*g, what, f);
}

void World::Quit() {
  CallApplicationEvent("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
  Application::SetPlaying(false);
}

void World::SetFocus(bool focused) {
  if (Application::focused_ == focused) return;
  Application::focused_ = focused;
  CallApplicationEvent("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::SetPause(bool paused) {
  CallApplicationEvent("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace engine
