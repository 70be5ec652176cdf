/*
 * Reads a type name back into its enum value, accepting only the spelling ItemTypeName writes.
 */
#include "game/flow/ItemType.h"

#include <charconv>

std::optional<ItemType> ParseItemType(std::string_view name) {
  constexpr std::string_view prefix = "Type_";
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view digits = name.substr(prefix.size());
  int n = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // "Type_5x" and "Type_05" are refused here; "Type_12" passes and becomes 11.
  if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty() || digits[0] == '0')
    return std::nullopt;
  if (n < 1 || n > kItemTypeCount) return std::nullopt;
  return static_cast<ItemType>(n - 1);
}
