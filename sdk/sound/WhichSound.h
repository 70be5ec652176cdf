#pragma once
#include <cstdint>
#include <string_view>

namespace KiteSDK {

/// The game's sound effects by identifier. Whether one is a series is set on its SoundItem.
enum class WhichSound : std::int32_t {
  Bounce = 0,            // the runner's ball bounces
  Dunk_Full = 1,         // a dunk lands
  Collect_Positive = 2,  // power gained, key picked up (series)
  Collect_Negative = 3,  // power lost or unchanged (series)
  Enemy_Hit = 4,         // a bad gate or a defender hits the runner
  Char_Change = 5,       // the runner switches model
  Button = 6,            // buttons and panels
  Fail = 7,              // the level is lost
  Success = 8,           // the level is won
  Key = 9,               // a key is collected
};

inline constexpr int kWhichSoundCount = 10;

constexpr std::string_view WhichSoundName(WhichSound s) {
  switch (s) {
    case WhichSound::Bounce:
      return "Bounce";
    case WhichSound::Dunk_Full:
      return "Dunk_Full";
    case WhichSound::Collect_Positive:
      return "Collect_Positive";
    case WhichSound::Collect_Negative:
      return "Collect_Negative";
    case WhichSound::Enemy_Hit:
      return "Enemy_Hit";
    case WhichSound::Char_Change:
      return "Char_Change";
    case WhichSound::Button:
      return "Button";
    case WhichSound::Fail:
      return "Fail";
    case WhichSound::Success:
      return "Success";
    case WhichSound::Key:
      return "Key";
  }
  return "?";
}

}  // namespace KiteSDK
