#pragma once
// What a backend (a desktop window, or the headless runner) gives the main loop.
#include <memory>
#include <string>

#include "engine/input/TouchSource.h"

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

  /// A source of touches fed once a frame after the platform's own input (none: only the
  /// platform's). The platform keeps it alive while it runs.
  void SetTouchSource(std::shared_ptr<TouchSource> source) { touchSource_ = std::move(source); }

 protected:
  /// For PumpEvents, after the platform's own events: the source's touches of this frame.
  void FeedTouchSource(double now) {
    if (touchSource_) touchSource_->Feed(now);
  }

 private:
  std::shared_ptr<TouchSource> touchSource_;
};

}  // namespace engine
