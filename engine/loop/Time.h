#pragma once
// Frame time, shared and mutable as the game expects: the time scale and the fixed step can be
// changed by anyone at any moment and take effect from the next step.
#include <cstdint>

namespace engine {

class Time {
 public:
  /// Scaled seconds of the current frame; inside FixedUpdate it is the fixed step.
  static float deltaTime() { return inFixedStep_ ? stepDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  /// Scaled seconds since the world started (the fixed-step clock inside FixedUpdate).
  static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  /// Real seconds since start-up (the synthetic clock in headless runs).
  static double realtimeSinceStartup() { return unscaledTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float s);
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s);
  /// Frames fully begun since start; the first frame is 1.
  static std::int64_t frameCount() { return frameCount_; }
  /// Upper bound of one frame's real time before the time scale applies, so a stall does not run
  /// a burst of fixed steps.
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  static void SetMaximumDeltaTime(float s);
  static bool inFixedTimeStep() { return inFixedStep_; }
  /// How far between the last fixed step and the next one the current frame is (0..1).
  static float fixedStepAlpha() { return fixedAlpha_; }

  /// Back to the start-up values (0.02 s step, scale 1); a new World calls it.
  static void Reset();

 private:
  friend class World;
  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline double time_ = 0.0;
  static inline double fixedTime_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float stepDeltaTime_ = 0.02f;  // size of the fixed step running now
  static inline float timeScale_ = 1.0f;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
  static inline std::int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
  static inline float fixedAlpha_ = 0.0f;
};

/// The application as the game sees it: frame-rate target, play flag, quit and focus.
class Application {
 public:
  /// True while a world's loop runs frames; delayed actions and some tweens check it.
  static bool isPlaying() { return isPlaying_; }
  static void SetPlaying(bool v) { isPlaying_ = v; }
  /// Frames per second the platform paces to; -1 means "as fast as the display allows".
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  /// Asks the loop to finish the current frame and stop.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  static void ClearQuitRequest() { quitRequested_ = false; }
  static bool isFocused() { return focused_; }

 private:
  friend class World;
  static inline bool isPlaying_ = false;
  static inline int targetFrameRate_ = -1;
  static inline bool quitRequested_ = false;
  static inline bool focused_ = true;
};

/// Size of the drawing surface in pixels, set by the platform.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  static void Set(int w, int h, float dpi = 160.0f) {
    width_ = w;
    height_ = h;
    dpi_ = dpi;
  }

 private:
  static inline int width_ = 1080;
  static inline int height_ = 1920;
  static inline float dpi_ = 160.0f;
};

}  // namespace engine
