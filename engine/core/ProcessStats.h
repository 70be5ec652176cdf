#pragma once
// Figures about the running process for --stats: its peak memory, and how long it took from
// launch to the first picture on the screen.
namespace engine {

class ProcessStats {
 public:
  /// The peak resident set so far, in MiB (the kernel's own count).
  static double PeakResidentMiB();
  /// Called by the platform when it has presented a frame; only the first call counts.
  static void FramePresented();
  /// Milliseconds from launch to the first presented frame, or -1 before it. Launch is the time
  /// in COURTDASH_LAUNCH_NS (nanoseconds of the real-time clock, as `date +%s%N` prints) when
  /// set, else the process's start time as the kernel recorded it (to a hundredth of a second).
  static double FirstFrameMs() { return firstFrameMs_; }

 private:
  static inline double firstFrameMs_ = -1.0;
};

}  // namespace engine
