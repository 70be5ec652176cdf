#pragma once
// The desktop backend: an SDL2 window with an OpenGL 3.3 core context (shaders stay in the GLSL
// ES 3.00 subset), mouse and touch into engine::Input, text input for text fields, audio out.
#include <memory>
#include <optional>
#include <string>

#include "engine/input/TouchScript.h"
#include "engine/platform/Platform.h"

namespace engine {

struct SdlOptions {
  int width = 540;  // window size in screen points (portrait by default)
  int height = 960;
  std::string title = "Court Dash";
  bool vsync = true;
  bool resizable = true;
  bool highDpi = true;
  bool audio = true;
  /// Samples of the scene's colour buffer (multisampling is done in the renderer's own buffer).
  int msaaSamples = 4;
  /// Seconds each frame advances the clock by, whatever the wall clock did, so that the same run
  /// shows the same frames on any machine (pictures, checks); 0 follows the real clock.
  double fixedDt = 0.0;
  /// Touches played on the window's clock beside the real pointer, as the headless backend plays
  /// them: with a fixed clock the same script gives the same frames (demos, picture checks).
  std::optional<TouchScript> touches;
};

/// The window backend, or null when it cannot open (one line is logged: no display, suggesting
/// --headless, or why a window of that size could not be opened).
std::unique_ptr<Platform> CreateSdlPlatform(const SdlOptions& options);

}  // namespace engine
