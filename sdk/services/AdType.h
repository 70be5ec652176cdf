#pragma once
#include <cstdint>

namespace KiteSDK {

/// The placement that asked for a rewarded video.
enum class AdType : std::int32_t {
  None = 0,
  SkipLevel = 1,
  BallStackHit = 2,
  FlyingGoldX = 3,
  VideoGoldX = 4,
  SuccessClaimX = 5,
  GetKey = 6,
  FillBarKeep = 7,
  VideoSkin = 8,
  UpgradeIncome = 9,
};

}  // namespace KiteSDK
