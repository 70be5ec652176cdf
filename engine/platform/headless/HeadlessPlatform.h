#pragma once
// The backend of tests, bots and benchmarks: no window, no GPU, no sound. Time is a synthetic
// clock that advances exactly one frame period per frame, so a run with the same seed and input
// gives the same result every time.
#include <optional>

#include "engine/input/TouchScript.h"
#include "engine/platform/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
 public:
  /// `fps` is the synthetic frame rate; the screen gets `width` x `height` pixels.
  explicit HeadlessPlatform(double fps = 60.0, int width = 1080, int height = 1920);

  bool PumpEvents(World& world) override;
  double NowSeconds() override { return now_; }
  void EndFrame() override { now_ += 1.0 / fps_; }
  bool IsHeadless() const override { return true; }
  std::string Name() const override { return "headless"; }

  void SetTouchScript(TouchScript script) { script_ = std::move(script); }
  double fps() const { return fps_; }

 private:
  double fps_;
  double now_ = 0.0;
  std::optional<TouchScript> script_;
};

}  // namespace engine
