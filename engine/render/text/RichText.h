#pragma once
// The rich-text tags the game's strings carry: <size=N> (absolute, or N% of the base size),
// <color=#RGB|#RRGGBB|#RRGGBBAA|name>, <b>, <i>, <br>, each closed by </tag>, tag names and hex
// digits in either case, values optionally quoted. Line breaks are '\n'. Anything that is not a
// well-formed known tag stays in the text as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextRun {
  std::string text;  // UTF-8; may contain '\n'
  float size = 0.0f;
  Color color;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  /// Splits `text` into runs of equal style. Adjacent runs of the same style are merged; empty
  /// runs are dropped. With `richText` false the whole text is one run, tags and all.
  static std::vector<TextRun> Parse(std::string_view text, float baseSize, Color baseColor, bool richText = true);
  /// The text with every recognised tag removed (what the player reads).
  static std::string StripTags(std::string_view text);
  /// "#RRGGBB", "#RGB", "#RRGGBBAA" or a colour name; false when it is none of these.
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
