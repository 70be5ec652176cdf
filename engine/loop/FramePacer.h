#pragma once
// Paces the frame loop to a target frame rate on the real clock: after presenting a frame, the
// loop asks how long to wait before starting the next one.
//
// The rules: frames are due on a grid one period apart, counted from when each frame was due,
// not from when it ended, so the average rate is exact though each wait is rounded. A frame
// that ends past the next one's due time is followed by no wait at all: a frame slower than the
// period already took longer than the period, and waiting after it would add to every slow
// frame. A short overrun is made up by the next frames' shorter waits; a frame that ends a whole
// period or more behind moves the grid to now, so a stall is not followed by a burst of frames.
namespace engine {

class FramePacer {
 public:
  /// Called when a frame has been presented at `nowSeconds` (real time). Returns the seconds
  /// to wait before the next frame starts (0 when it is due already). A `framesPerSecond` of 0
  /// or less means no pacing: 0 is returned and the grid is dropped.
  double AfterFrame(double nowSeconds, int framesPerSecond);
  /// Forgets the grid: the next frame starts a new one (a new window, a resumed loop).
  void Reset() { due_ = -1.0; }

 private:
  double due_ = -1.0;  // real seconds at which the frame that just ran was due; < 0: no grid
};

}  // namespace engine
