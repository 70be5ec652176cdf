#pragma once
// What a headless run measures. It has no frame rate of its own (its clock is synthetic and
// advances as fast as the CPU allows), so it reports the simulated time it covered and the CPU
// time that cost.
#include <cstdint>
#include <string>

class HeadlessStats {
 public:
  /// `simulatedSeconds` is the platform clock at the start of the run.
  void Start(double simulatedSeconds);
  void Stop(double simulatedSeconds, std::int64_t frames);
  /// "frames 600, 10.00 simulated seconds, CPU 0.512 ms/frame, 32.6 simulated seconds per CPU second".
  std::string Summary() const;

  std::int64_t frames() const { return frames_; }
  double simulatedSeconds() const { return simulated_; }
  double cpuSeconds() const { return cpu_; }

 private:
  double simulatedStart_ = 0.0, cpuStart_ = 0.0;
  double simulated_ = 0.0, cpu_ = 0.0;
  std::int64_t frames_ = 0;
};
