/*
 * Runs frames as input, world step, then present, and leaves through World::Quit whichever limit
 * or quit request ends the loop.
 */
#include "engine/platform/MainLoop.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace engine {

std::int64_t MainLoop::Run(World& world, Platform& platform, RunLimits limits) {
  Application::SetPlaying(true);
  Application::ClearQuitRequest();
  const double start = platform.NowSeconds();
  double last = start;
  std::int64_t frames = 0;
  for (;;) {
    if (limits.frames >= 0 && frames >= limits.frames) break;
    Input::BeginFrame();
    // A close request skips this frame, so it is not counted.
    if (!platform.PumpEvents(world)) break;
    const double now = platform.NowSeconds();
    world.Frame(now - last);
    last = now;
    ++frames;
    platform.EndFrame();
    if (Application::quitRequested()) break;
    // Summed frame periods can round to just under the limit; the slack prevents an extra frame.
    if (limits.seconds >= 0.0 && platform.NowSeconds() - start >= limits.seconds - 1e-9) break;
  }
  world.Quit();
  return frames;
}

}  // namespace engine
