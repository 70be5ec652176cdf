#pragma once
// The look of the whole scene: ambient light, fog and the sky, shared like the engine's other
// global settings (a theme may change them at any time). A new RenderSystem resets them.
#include "engine/math/Color.h"

namespace engine {

class RenderSettings {
 public:
  // Hemisphere ambient: light from the sky above, the horizon around and the ground below.
  static inline Color ambientSkyColor{0.78f, 0.86f, 1.0f};
  static inline Color ambientEquatorColor{0.80f, 0.80f, 0.86f};
  static inline Color ambientGroundColor{0.62f, 0.58f, 0.56f};
  static inline float ambientIntensity = 0.55f;

  static inline bool fog = true;
  static inline Color fogColor{0.80f, 0.90f, 1.0f};
  /// Linear fog between these distances from the camera, in world units.
  static inline float fogStartDistance = 25.0f;
  static inline float fogEndDistance = 110.0f;

  // Sky gradient: zenith, horizon and below the horizon.
  static inline Color skyTopColor{0.30f, 0.62f, 0.98f};
  static inline Color skyHorizonColor{0.80f, 0.91f, 1.0f};
  static inline Color skyBottomColor{0.86f, 0.92f, 0.98f};

  /// Exposure applied before the picture is encoded for the screen.
  static inline float exposure = 1.0f;

  static void Reset() {
    ambientSkyColor = {0.78f, 0.86f, 1.0f};
    ambientEquatorColor = {0.80f, 0.80f, 0.86f};
    ambientGroundColor = {0.62f, 0.58f, 0.56f};
    ambientIntensity = 0.55f;
    fog = true;
    fogColor = {0.80f, 0.90f, 1.0f};
    fogStartDistance = 25.0f;
    fogEndDistance = 110.0f;
    skyTopColor = {0.30f, 0.62f, 0.98f};
    skyHorizonColor = {0.80f, 0.91f, 1.0f};
    skyBottomColor = {0.86f, 0.92f, 0.98f};
    exposure = 1.0f;
  }
};

}  // namespace engine
