#pragma once
// The cancellable wall-clock delay: an action that runs on the main thread, between frames, in the
// first frame after its delay has passed on the real clock (the synthetic clock when headless).
// The time scale does not touch it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Observes a CancellationSource; cheap to copy.
class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancellationRequested() const { return flag_ && flag_->load(); }
  bool CanBeCanceled() const { return static_cast<bool>(flag_); }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<std::atomic<bool>> f) : flag_(std::move(f)) {}
  std::shared_ptr<std::atomic<bool>> flag_;
};

class CancellationSource {
 public:
  CancellationSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
  CancellationToken Token() const { return CancellationToken(flag_); }
  void Cancel() { flag_->store(true); }
  bool IsCancellationRequested() const { return flag_->load(); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

class DelayScheduler {
 public:
  /// The scheduler of the running world.
  static DelayScheduler& Main();

  /// Runs `action` once `milliseconds` of real time have passed, unless `token` is cancelled by
  /// then. A cancelled delay never runs. Negative delays are refused (the action never runs).
  /// Returns false when nothing was scheduled.
  bool Delay(std::int64_t milliseconds, CancellationToken token, std::function<void()> action);
  /// Runs every due action, earliest first; called by the loop between frames.
  void RunDue(double nowSeconds);
  /// Drops everything pending (the world is torn down).
  void Clear() { pending_.clear(); }
  std::size_t PendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    double due;
    std::uint64_t seq;
    CancellationToken token;
    std::function<void()> action;
  };
  std::vector<Pending> pending_;
  std::uint64_t seq_ = 0;
  double now_ = 0.0;
  friend class World;
};

}  // namespace engine
