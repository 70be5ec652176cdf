/*
 * Runs the tweens of one world: Start validates the arguments and files a record, and Advance
 * moves the records on each frame until they end. A record is owned by running_, while the
 * TweenHost on its object keeps a plain pointer to it, so the two lists must be kept in step.
 * Ending a tween marks it and takes it off the host at once; Compact frees it later, never while
 * Advance is walking the list. Game code called from Advance may therefore start or stop tweens
 * freely.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/loop/Time.h"
#include "engine/scene/Broadcast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHost.h"

namespace engine {

// The flag is shared with records whose callbacks target this object, so they can still read it
// after the host is gone.
TweenHost::~TweenHost() {
  *alive_ = false;
  if (system_) system_->HostGone(*this);
}

TweenSystem::TweenSystem() : random_(0x5eedu) {}

// Hosts may outlive the system. Cutting the link keeps their destructors from calling into it, and
// their record pointers would dangle once running_ is freed.
TweenSystem::~TweenSystem() {
  for (TweenHost* h : hosts_) {
    h->system_ = nullptr;
    h->records_.clear();
  }
}

TweenSystem& TweenSystem::Current() {
  World* w = World::Current();
  if (!w) throw std::logic_error("no world: make an engine::World before starting tweens");
  return w->GetSystem<TweenSystem>();
}

// The first id is "tween-1". The atomic counter keeps ids distinct across threads, but an id
// chosen by a caller is not checked against them.
std::string Tween::GenerateId() {
  static std::atomic<std::uint64_t> next{1};
  return "tween-" + std::to_string(next++);
}

TweenHost& TweenSystem::HostOf(GameObject& obj) {
  TweenHost* host = obj.GetComponent<TweenHost>();
  if (!host) host = obj.AddComponent<TweenHost>();
  // A host is listed in hosts_ once, when it is first linked to the system.
  if (!host->system_) {
    host->system_ = this;
    hosts_.push_back(host);
  }
  return *host;
}

// Ends the tweens without Stopped() or any callback, since the object they belong to is going
// away.
void TweenSystem::HostGone(TweenHost& host) {
  for (TweenRecord* r : host.records_) r->ended = true;
  host.records_.clear();
  hosts_.erase(std::remove(hosts_.begin(), hosts_.end(), &host), hosts_.end());
  if (!advancing_) Compact();
}

std::string TweenSystem::Start(GameObject& owner, std::unique_ptr<TweenTarget> target, TweenArgs args) {
  if (!target) throw std::invalid_argument("a tween needs a target");
  if (!std::isfinite(args.time) || args.time < 0.0f)
    throw std::invalid_argument("tween time must be 0 or more seconds");
  if (!std::isfinite(args.delay) || args.delay < 0.0f)
    throw std::invalid_argument("tween delay must be 0 or more seconds");
  if (owner.IsDestroyed()) throw std::logic_error("tween on destroyed object '" + owner.name() + "'");
  auto r = std::make_unique<TweenRecord>();
  r->id = args.id.empty() ? Tween::GenerateId() : std::move(args.id);
  r->exceptId = std::move(args.exceptId);
  r->cannotStop = args.cannotStop;
  r->owner = &owner;
  r->target = std::move(target);
  r->time = args.time;
  r->delay = args.delay;
  r->ease = args.easeType.value_or(EaseType::Linear);
  r->ignoreTimeScale = args.ignoreTimeScale;
  r->onStart = std::move(args.onStart);
  r->onComplete = std::move(args.onComplete);
  // A callback on an object destroyed already (earlier this frame) is dropped like one whose
  // object goes later; such an object takes no new components.
  auto aliveFlag = [this](GameObject& target) {
    // Asking for the flag adds a TweenHost to the callback's object even if nothing tweens that
    // object.
    return target.IsDestroyed() ? std::make_shared<bool>(false) : HostOf(target).alive_;
  };
  if (r->onStart.target) r->onStartAlive = aliveFlag(*r->onStart.target);
  if (r->onComplete.target) r->onCompleteAlive = aliveFlag(*r->onComplete.target);
  r->startFrame = Time::frameCount();
  HostOf(owner).records_.push_back(r.get());
  // Copied before the move below, which leaves r null.
  std::string id = r->id;
  running_.push_back(std::move(r));
  return id;
}

void TweenSystem::End(TweenRecord& r) {
  // Must come before r.owner is used: a record ended by HostGone may have an owner that no longer
  // exists.
  if (r.ended) return;
  r.ended = true;
  if (TweenHost* host = r.owner->GetComponent<TweenHost>()) {
    auto& list = host->records_;
    list.erase(std::remove(list.begin(), list.end(), &r), list.end());
  }
}

// Destroys ended records with their targets and callbacks. Inside Advance this would shift the
// indices and could free the record in use, so callers check advancing_ first.
void TweenSystem::Compact() {
  running_.erase(std::remove_if(running_.begin(), running_.end(), [](auto& r) { return r->ended; }), running_.end());
}

void TweenSystem::Stop(GameObject& obj) {
  TweenHost* host = obj.GetComponent<TweenHost>();
  if (!host) return;
  // A copy, because End erases from the host's own list during the loop.
  std::vector<TweenRecord*> list = host->records_;
  for (TweenRecord* r : list) {
    if (r->cannotStop) continue;
    if (!r->exceptId.empty() && r->exceptId == r->id) {
      r->exceptId.clear();  // spared this once; the next plain stop ends it
      continue;
    }
    // A tween still in its delay has not read its start value, so there is nothing to put back.
    if (r->started) r->target->Stopped();
    End(*r);
  }
  if (!advancing_) Compact();
}

void TweenSystem::ForceStop(GameObject& obj) {
  TweenHost* host = obj.GetComponent<TweenHost>();
  if (!host) return;
  std::vector<TweenRecord*> list = host->records_;
  for (TweenRecord* r : list) {
    if (r->started) r->target->Stopped();
    End(*r);
  }
  if (!advancing_) Compact();
}

bool TweenSystem::IsRunning(std::string_view id) const {
  // Ended records can linger here until Compact, hence the check. With duplicate ids, one running
  // tween is enough.
  for (const auto& r : running_)
    if (!r->ended && r->id == id) return true;
  return false;
}

std::size_t TweenSystem::Count(const GameObject& obj) const {
  const TweenHost* host = obj.GetComponent<TweenHost>();
  return host ? host->records_.size() : 0;
}

std::size_t TweenSystem::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [](auto& r) { return !r->ended; }));
}

std::string TweenSystem::Describe(const TweenRecord& r) { return "tween " + r.id + " on '" + r.owner->name() + "'"; }

bool TweenSystem::Drive(TweenRecord& r, float t) {
  // A target may be a property the game wrote (Vector3Property): its getter and setter are the
  // game's code. One that throws ends its tween.
  const bool ok = GuardedCall([&r] { return Describe(r); }, "its target", [&] { r.target->Apply(t); });
  if (!ok) End(r);
  return ok;
}

void TweenSystem::Fire(const TweenCallback& cb, const std::shared_ptr<bool>& alive, TweenRecord& r, const char* what) {
  if (!cb) return;
  // The flag is tested before the pointer is followed, since the target may already be freed.
  if (cb.target && (!alive || !*alive || cb.target->IsDestroyed())) return;
  GuardedCall([&r] { return Describe(r); }, what, cb.action);
}

void TweenSystem::LateFrame() { Advance(Time::deltaTime(), Time::unscaledDeltaTime(), Time::frameCount()); }

void TweenSystem::Advance(float dt, float unscaledDt, std::int64_t frame) {
  advancing_ = true;
  // Tweens started by a callback below wait for the next frame.
  const std::size_t count = running_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Each record has its own allocation, so r stays valid when a callback starts a tween and
    // running_ grows.
    TweenRecord& r = *running_[i];
    if (r.ended) continue;
    if (r.owner->IsDestroyed()) {
      End(r);
      continue;
    }
    if (!r.owner->activeInHierarchy() || r.startFrame == frame) continue;
    r.elapsed += r.ignoreTimeScale ? unscaledDt : dt;
    if (!r.started) {
      if (r.elapsed < r.delay) continue;
      r.started = true;
      if (!GuardedCall([&r] { return Describe(r); }, "its target", [&] { r.target->Begin(); })) {
        End(r);
        continue;
      }
      Fire(r.onStart, r.onStartAlive, r, "its start callback");
      // The start callback may have stopped this very tween. Begin has run by then, so a stopped
      // shake knows where to return.
      if (r.ended) continue;
    }
    // Time past the delay counts at once: with delay 0.5, time 1 and elapsed 0.75, progress is
    // 0.25. A zero time finishes in the frame the tween begins and avoids dividing by zero.
    const float progress = r.time > 0.0f ? (r.elapsed - r.delay) / r.time : 1.0f;
    if (progress >= 1.0f) {
      if (!Drive(r, 1.0f)) continue;
      // Ended before the callback runs, so code in it already sees the tween as not running and a
      // stop there cannot touch it.
      End(r);
      Fire(r.onComplete, r.onCompleteAlive, r, "its completion callback");
    } else {
      Drive(r, Easing::Evaluate(r.ease, progress));
    }
  }
  advancing_ = false;
  Compact();
}

}  // namespace engine
