#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The pool a level object comes from. Three have a fixed meaning for the loader: Type_5 is a
/// collectable (its record carries a CollectableType), Type_11 a hoop (its record carries a
/// HoopLevel), Type_9 is never pooled (such objects stay where the level placed them).
enum class ItemType : std::int32_t {
  Type_1 = 0,
  Type_2 = 1,
  Type_3 = 2,
  Type_4 = 3,
  Type_5 = 4,
  Type_6 = 5,
  Type_7 = 6,
  Type_8 = 7,
  Type_9 = 8,
  Type_10 = 9,
  Type_11 = 10,
  Type_12 = 11,
};

inline constexpr int kItemTypeCount = 12;

/// "Type_1" .. "Type_12", as level files write them.
inline std::string ItemTypeName(ItemType t) { return "Type_" + std::to_string(static_cast<int>(t) + 1); }
/// The type named "Type_1" .. "Type_12", or nothing.
std::optional<ItemType> ParseItemType(std::string_view name);
