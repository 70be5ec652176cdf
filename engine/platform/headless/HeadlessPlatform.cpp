#include "engine/platform/headless/HeadlessPlatform.h"

#include <stdexcept>

#include "engine/loop/Time.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(double fps, int width, int height) : fps_(fps) {
  if (!(fps > 0.0)) throw std::invalid_argument("frame rate must be greater than 0");
  Screen::Set(width, height);
}

bool HeadlessPlatform::PumpEvents(World& /*world*/) {
  // Events stamped up to the time of the frame about to run are delivered before it.
  if (script_) script_->Feed(now_);
  FeedTouchSource(now_);
  return true;
}

}  // namespace engine
