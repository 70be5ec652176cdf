#pragma once

namespace engine {

/// Sets the C library allocator's thresholds for a process that draws with a software GL
/// driver, which allocates and frees working memory on most draws. Called once at start-up,
/// before the driver loads.
class AllocatorTuning {
 public:
  static void Apply();
};

}  // namespace engine
