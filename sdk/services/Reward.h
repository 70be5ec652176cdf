#pragma once
#include <functional>

#include "sdk/services/AdType.h"

namespace KiteSDK {

/// The one pending reward of a rewarded video. A placement fills it and asks the ad manager to
/// show the video; the callback runs when the video closes after it was watched to the end. The
/// next placement replaces it; it is never cleared.
struct Reward {
  static inline AdType type = AdType::None;  // recorded only
  static inline int amount = 0;              // handed from the placement to its own callback
  static inline std::function<void()> callback;
  /// The next interstitial opportunity is skipped (and the flag cleared).
  static inline bool justWatchedVideoAds = false;
};

}  // namespace KiteSDK
