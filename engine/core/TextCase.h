#pragma once
// Unicode case mapping of UTF-8 text with the fixed "en-US" rules (no user overrides), so that
// accented Latin, Greek, Cyrillic and every other cased script change case, not just ASCII.
#include <string>
#include <string_view>

namespace engine {

class TextCase {
 public:
  /// Full upper-case mapping ("café" -> "CAFÉ", "straße" -> "STRASSE").
  static std::string Upper(std::string_view utf8);
  /// Full lower-case mapping, with the Greek final sigma where a word ends.
  static std::string Lower(std::string_view utf8);
  /// Title-cases the first letter of every word and leaves every other character as it is. A
  /// word is a run of letters; an apostrophe, a digit or a combining mark inside one ("don't",
  /// "level2boss") does not start a new one.
  static std::string CapitalizeWords(std::string_view utf8);
};

}  // namespace engine
