#include "engine/loop/FramePacer.h"

#include <cmath>

namespace engine {

double FramePacer::AfterFrame(double nowSeconds, int framesPerSecond) {
  if (framesPerSecond <= 0 || !std::isfinite(nowSeconds)) {
    Reset();
    return 0.0;
  }
  const double period = 1.0 / framesPerSecond;
  if (due_ < 0.0) {
    // The first paced frame: when it was due is unknown, so the next one is due now.
    due_ = nowSeconds;
    return 0.0;
  }
  due_ += period;  // when the next frame is due
  // NOTE: a next frame due in the past by less than a period starts at once and keeps the grid,
  // so the frames after it wait less and the average holds; further behind, the grid restarts.
  if (nowSeconds - due_ >= period) due_ = nowSeconds;
  return due_ > nowSeconds ? due_ - nowSeconds : 0.0;
}

}  // namespace engine
