/*
 * Pins the exact text that StoredValueText gives for stored bytes and for replacement values, so a
 * change in escaping, cutting or number format shows up here.
 */
#include "sdk/data/StoredValueText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using KiteSDK::StoredValueText;

// Whatever bytes a damaged entry holds, its log line stays one line of readable text, bounded.
TEST(StoredValueText, QuotedEscapesWhatCouldBreakTheLineAndCutsLongTexts) {
  struct Case {
    const char* name;
    std::string stored;
    std::string shown;
  };
  // The control-byte text needs its explicit length of 5, or the string would end at its zero
  // byte. 0xC3 is escaped because "(" cannot continue it, and 0xE6 0x88 because the third byte is
  // absent. Of 100 bytes, 80 are shown; the closing quote comes before the dots.
  const std::vector<Case> cases = {
      {"plain", "abc", "'abc'"},
      {"empty", "", "''"},
      {"quote and backslash", "it's a\\b", "'it\\'s a\\\\b'"},
      {"line breaks and tab", "1\r\n2\t3", "'1\\r\\n2\\t3'"},
      {"control bytes", std::string("a\0b\x1b\x7f", 5), "'a\\x00b\\x1b\\x7f'"},
      {"UTF-8 kept", "\xE5\x8F\xAB\xE6\x88\x91 caf\xC3\xA9", "'\xE5\x8F\xAB\xE6\x88\x91 caf\xC3\xA9'"},
      {"bytes that are not UTF-8", "\xff\xC3(\xE6\x88", "'\\xff\\xc3(\\xe6\\x88'"},
      {"long", std::string(100, 'x'), "'" + std::string(80, 'x') + "'... (100 bytes in all)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StoredValueText::Quoted(c.stored), c.shown);
  }
  // OneLine adds no quotes and leaves those inside alone, but escapes line breaks and bad bytes as
  // Quoted does.
  EXPECT_EQ(StoredValueText::OneLine("a 'b'\n\xff"), "a 'b'\\n\\xff");
}

TEST(StoredValueText, ShowsReplacementsInTheirStoredForms) {
  EXPECT_EQ(StoredValueText::Show(-3), "-3");
  EXPECT_EQ(StoredValueText::Show(0.25f), "0.25");
  EXPECT_EQ(StoredValueText::Show(false), "false");
  EXPECT_EQ(StoredValueText::Show(std::string("YOU")), "'YOU'");
  EXPECT_EQ(StoredValueText::Show(std::vector<int>{1, -1}), "[1, -1]");
  EXPECT_EQ(StoredValueText::Show(std::vector<bool>{true, false}), "[true, false]");
  EXPECT_EQ(StoredValueText::Show(std::vector<std::string>{}), "an empty array");
}

}  // namespace
