#pragma once
// How stored values and their replacements are written into log lines: one line each, with the
// player's bytes escaped and bounded, so a damaged entry can neither split the log nor flood it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/data/CultureText.h"
#include "sdk/data/DateTime.h"

namespace KiteSDK {

class StoredValueText {
 public:
  /// Longest stretch of a stored text shown in a log line; the rest is counted, not shown.
  static constexpr std::size_t MaxShownBytes = 80;

  /// `text` in single quotes with backslashes, quotes, control characters and bytes that are not
  /// UTF-8 written as escapes (\\, \', \n, \x01), cut after MaxShownBytes
  /// ("'...'... (N bytes in all)").
  static std::string Quoted(std::string_view text);
  /// `text` with only its control characters and non-UTF-8 bytes escaped: safe for one log line.
  static std::string OneLine(std::string_view text);

  /// A value as the log shows what replaces a stored one: numbers and date-times in their stored
  /// form, bools as false/true, texts quoted, arrays as [a, b] ("an empty array" when empty).
  static std::string Show(int value) { return std::to_string(value); }
  static std::string Show(float value) { return CultureText::ToText(value); }
  static std::string Show(bool value) { return value ? "true" : "false"; }
  static std::string Show(const std::string& value) { return Quoted(value); }
  static std::string Show(const DateTime& value) { return CultureText::ToText(value); }
  template <class T>
  static std::string Show(const std::vector<T>& values) {
    if (values.empty()) return "an empty array";
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + Show(static_cast<T>(values[i]));
    return text + "]";
  }
  template <class T>
  static std::string Show(const std::shared_ptr<std::vector<T>>& values) {
    return values ? Show(*values) : "an empty array";
  }
};

}  // namespace KiteSDK
