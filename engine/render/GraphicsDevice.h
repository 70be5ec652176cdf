#pragma once
// Whether a GL context is current. The desktop platform switches it on after it made the context
// and off before it destroys it; without it every GPU call in the renderer is skipped, so the
// whole scene state works headless.
#include <cstdint>
#include <string>

namespace engine {

class GraphicsDevice {
 public:
  static bool IsAvailable() { return available_; }
  /// Bumped on every new context: GPU objects made under an older one are stale and remade.
  static std::uint64_t Generation() { return generation_; }
  static void ContextCreated() {
    available_ = true;
    ++generation_;
  }
  static void ContextLost() { available_ = false; }
  /// Samples of the scene's colour buffer (4 = 4x MSAA), capped by what the driver offers.
  static int msaaSamples() { return msaaSamples_; }
  static void SetMsaaSamples(int s) { msaaSamples_ = s; }
  static const std::string& rendererName() { return rendererName_; }
  static void SetRendererName(std::string n) { rendererName_ = std::move(n); }

 private:
  static inline bool available_ = false;
  static inline std::uint64_t generation_ = 0;
  static inline int msaaSamples_ = 4;
  static inline std::string rendererName_;
};

}  // namespace engine
