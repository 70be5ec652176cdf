#include "engine/scene/DelayScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/loop/Time.h"
#include "engine/scene/Broadcast.h"
#include "engine/scene/World.h"

namespace engine {

DelayScheduler& DelayScheduler::Main() {
  World* w = World::Current();
  if (!w) throw std::logic_error("no world: delayed actions need a running engine::World");
  return w->delays();
}

bool DelayScheduler::Delay(std::int64_t milliseconds, CancellationToken token, std::function<void()> action) {
  if (milliseconds < 0 || !action || token.IsCancellationRequested()) return false;
  const double due = Time::realtimeSinceStartup() + static_cast<double>(milliseconds) / 1000.0;
  pending_.push_back(Pending{due, seq_++, std::move(token), std::move(action)});
  return true;
}

void DelayScheduler::RunDue(double nowSeconds) {
  now_ = nowSeconds;
  if (pending_.empty()) return;
  // Take out what is due first: an action may schedule new delays, which wait for a later frame.
  std::vector<Pending> due;
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return p.due > nowSeconds + 1e-9; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
  pending_.erase(split, pending_.end());
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  for (Pending& p : due) {
    if (p.token.IsCancellationRequested()) continue;
    // Like a component callback: one failing action is logged, the others and the frame go on.
    GuardedCall("a delayed action", "", p.action);
  }
}

}  // namespace engine
