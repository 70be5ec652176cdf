#pragma once
// Drives a World with a Platform until the program is asked to stop or a limit is reached.
#include <cstdint>

namespace engine {

class World;
class Platform;

struct RunLimits {
  std::int64_t frames = -1;  // stop after this many frames; -1: no limit
  double seconds = -1.0;     // stop after this much platform time; -1: no limit
};

class MainLoop {
 public:
  /// Returns the number of frames run. Sets the play flag while it runs and sends the quit
  /// callbacks at the end.
  static std::int64_t Run(World& world, Platform& platform, RunLimits limits = {});
};

}  // namespace engine
