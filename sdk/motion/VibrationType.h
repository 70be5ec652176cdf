#pragma once

namespace KiteSDK {

/// Haptic strengths the game asks for; Helper::Vibrate maps each onto a haptics effect.
enum class VibrationType : int {
  Light = 0,    // light impact
  Medium = 1,   // medium impact
  Success = 2,  // success notification pattern
  Fail = 3,     // failure notification pattern
  Click = 4,    // light impact, as Light
  Hard = 5,     // heavy impact
};

}  // namespace KiteSDK
