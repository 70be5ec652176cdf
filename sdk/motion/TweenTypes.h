#pragma once

namespace KiteSDK {

/// The kinds of tween the SDK speaks of.
enum class TweenTypes : int { MoveTo = 0, ScaleTo = 1, RotateTo = 2, ColorTo = 3 };

}  // namespace KiteSDK
