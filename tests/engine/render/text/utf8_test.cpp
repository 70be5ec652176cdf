#include "engine/render/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Backspace in a text field removes exactly the last character the player sees: one code point
// as DecodeUtf8 reads it, where each malformed byte shows as one U+FFFD.
TEST(Utf8, BackspaceRemovesTheLastCharacterAsDecoded) {
  struct Case {
    const char* name;
    std::string text;
    std::string after;
  } cases[] = {
      {"ascii", "ab", "a"},
      {"chinese", "队名", "队"},
      {"fourBytes", "a\xF0\x9F\x8F\x80", "a"},
      {"strayContinuation", "ab\x80", "ab"},
      {"strayContinuationsAfterChinese", "队\xAD\xAD", "队\xAD"},
      {"onlyContinuations", "\x80\x80\x80\x80", "\x80\x80\x80"},
      {"truncatedChinese", "a\xE4\xB8", "a\xE4"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DropLastCodePoint(c.text), c.after) << c.name;
    std::u32string shown = DecodeUtf8(c.text);
    if (!shown.empty()) shown.pop_back();
    EXPECT_EQ(DecodeUtf8(DropLastCodePoint(c.text)), shown) << c.name;
  }
}

}  // namespace
