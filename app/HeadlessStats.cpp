/*
 * Measures a run as the difference between two readings of the simulated clock and of the
 * process's CPU time. Start must come before Stop, and the results stay zero until Stop stores
 * them for Summary and the getters.
 */
#include "HeadlessStats.h"

#include <cstdio>
#include <ctime>

namespace {

// CPU time of the whole process, every thread included.
double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

void HeadlessStats::Start(double simulatedSeconds) {
  simulatedStart_ = simulatedSeconds;
  cpuStart_ = ProcessCpuSeconds();
}

void HeadlessStats::Stop(double simulatedSeconds, std::int64_t frames) {
  simulated_ = simulatedSeconds - simulatedStart_;
  cpu_ = ProcessCpuSeconds() - cpuStart_;
  frames_ = frames;
}

std::string HeadlessStats::Summary() const {
  char line[256];
  // 0.3 CPU seconds over 600 frames gives 0.5 ms; no frames gives 0 instead of a division by zero.
  const double msPerFrame = frames_ > 0 ? cpu_ * 1000.0 / static_cast<double>(frames_) : 0.0;
  if (cpu_ > 0.0) {
    std::snprintf(line, sizeof line,
                  "frames %lld, %.2f simulated seconds, CPU %.3g ms/frame, %.1f simulated seconds per CPU second",
                  static_cast<long long>(frames_), simulated_, msPerFrame, simulated_ / cpu_);
  } else {
    std::snprintf(line, sizeof line, "frames %lld, %.2f simulated seconds, CPU too short to measure",
                  static_cast<long long>(frames_), simulated_);
  }
  return line;
}
