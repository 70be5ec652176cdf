#pragma once
#include <array>
#include <cstdint>
#include <string>

/// A hoop's difficulty: the runner dunks when its power step is at least this value.
enum class HoopLevel : std::int32_t {
  ROOKIE = 0,
  SOPHOMORE = 1,
  STAR = 2,
  SUPERSTAR = 3,
  HALL_OF_FAMER = 4,
};

inline constexpr int kHoopLevelCount = 5;

/// The default hoop labels, indexed by level.
inline const std::array<std::string, kHoopLevelCount>& DefaultHoopNames() {
  static const std::array<std::string, kHoopLevelCount> names{"新秀", "中等", "明星", "超级明星", "名人堂"};
  return names;
}
