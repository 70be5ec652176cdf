#pragma once
// The game's authored sound items: which clip each WhichSound plays, at what volume, and which
// are series with what gap and reset.
#include <vector>

#include "sdk/sound/SoundItem.h"

namespace KiteSDK {

class GameSounds {
 public:
  /// One item per WhichSound, in identifier order, with clips made by SoundSynth.
  static std::vector<SoundItem> MakeItems();
};

}  // namespace KiteSDK
