#pragma once
// Fresh generators for the shuffles, one per call, seeded from the clock.
#include <random>

namespace KiteSDK {

class ClockSeed {
 public:
  /// A generator seeded from the engine's real clock and a per-process call count. NOTE: the
  /// engine's clock, not the system's: a headless run (synthetic clock) shuffles the same way
  /// every time, and two calls within one frame still differ.
  static std::mt19937 NewGenerator();
};

}  // namespace KiteSDK
