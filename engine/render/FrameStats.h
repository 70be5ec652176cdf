#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// What rendering cost, averaged over the frames since the statistics started (the first frame,
/// which builds shaders and atlases, is left out).
struct FrameStats {
  std::int64_t frames = 0;
  double fps = 0.0;                   // frames per wall-clock second
  double cpuMsPerFrame = 0.0;         // main thread's CPU time per frame
  double processCpuMsPerFrame = 0.0;  // all threads (a software GL driver renders on its own threads)
  double drawCallsPerFrame = 0.0;
  double medianFrameMs = 0.0;  // wall time of the middle frame: robust to a stall or two
  double peakRssMiB = 0.0;     // the process's peak resident memory so far
  double firstFrameMs = -1.0;  // launch to the first presented frame (-1: not known)
  std::string quality;         // the tier drawn with
  int lastDrawCalls = 0;
  int lastTriangles = 0;
  std::string Summary() const;
};

}  // namespace engine
