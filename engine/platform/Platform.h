#pragma once
// What a backend (a desktop window, or the headless runner) gives the main loop.
#include <string>

namespace engine {

class World;

class Platform {
 public:
  virtual ~Platform() = default;
  /// Feeds this frame's input events into engine::Input and focus changes into the world.
  /// Returns false when the user asked to close the program.
  virtual bool PumpEvents(World& world) = 0;
  /// The real clock in seconds (synthetic when headless), monotonic.
  virtual double NowSeconds() = 0;
  /// After the world's frame (which rendered into the back buffer): present and pace to
  /// Application::targetFrameRate().
  virtual void EndFrame() = 0;
  virtual bool IsHeadless() const = 0;
  virtual std::string Name() const = 0;
};

}  // namespace engine
