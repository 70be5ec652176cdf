/*
 * Runs RichText::Parse over a table of tagged strings and compares each run it gives with the
 * expected text, size, colour and boldness. The parser gets size 40 and white as its base, so text
 * outside a tag must come out with those. Two separate tests cover parsing with tags switched off
 * and stripping tags from a string.
 */
#include <gtest/gtest.h>

#include "engine/render/text/RichText.h"

using engine::Color;
using engine::RichText;
using engine::TextRun;

namespace {

struct Case {
  const char* name;
  // A friend function is no member, so Case stays an aggregate and the brace lists below fill
  // name, input and expected in that order.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }  // listed by name
  const char* input;
  std::vector<TextRun> expected;
};

const Color W = Color::white();
const Color Red = Color::Hex(0xFF0000);
const Color Gold = Color::Hex(0xFFD54A);

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, GivesRunsWithSizesAndColours) {
  const Case& c = GetParam();
  auto runs = RichText::Parse(c.input, 40.0f, W);
  // Stops here on a wrong count, since the loop indexes both lists by the same i.
  ASSERT_EQ(runs.size(), c.expected.size()) << c.input;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.expected[i].text) << c.input << " run " << i;
    EXPECT_FLOAT_EQ(runs[i].size, c.expected[i].size) << c.input << " run " << i;
    // One step of an 8-bit channel is 1/255, about 0.0039, so this tolerance still catches a hex
    // value that is off by one.
    EXPECT_NEAR(runs[i].color.r, c.expected[i].color.r, 1e-3) << c.input << " run " << i;
    EXPECT_NEAR(runs[i].color.g, c.expected[i].color.g, 1e-3) << c.input << " run " << i;
    EXPECT_NEAR(runs[i].color.b, c.expected[i].color.b, 1e-3) << c.input << " run " << i;
    EXPECT_NEAR(runs[i].color.a, c.expected[i].color.a, 1e-3) << c.input << " run " << i;
    EXPECT_EQ(runs[i].bold, c.expected[i].bold) << c.input << " run " << i;
  }
}

// In "nested", closing size=20 goes back to the enclosing 50, not to the base 40, while red holds
// throughout. Relative sizes start from the base: 50% of 40 is 20, and +10 gives 50. Each case
// name becomes part of a test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(Case{"plain", "PERFECT FLIGHT", {{"PERFECT FLIGHT", 40, W}}},
                      Case{"sizeWithBreak", "<size=60>获取 </size>\n500", {{"获取 ", 60, W}, {"\n500", 40, W}}},
                      Case{"colourLower", "a<color=#ff0000>b</color>c", {{"a", 40, W}, {"b", 40, Red}, {"c", 40, W}}},
                      Case{"colourUpperTagAndHex", "<COLOR=#FFD54A>金</COLOR>", {{"金", 40, Gold}}},
                      Case{"quotedValue", "<color=\"#FF0000\">x</color>", {{"x", 40, Red}}},
                      Case{"shortHexAndAlpha",
                           "<color=#f00>a</color><color=#FF000080>b</color>",
                           {{"a", 40, Red}, {"b", 40, Color(1, 0, 0, 128 / 255.0f)}}},
                      Case{"namedColour", "<color=red>x</color>", {{"x", 40, Red}}},
                      Case{"nested",
                           "<size=50><color=#FF0000>a<size=20>b</size>c</color></size>d",
                           {{"a", 50, Red}, {"b", 20, Red}, {"c", 50, Red}, {"d", 40, W}}},
                      Case{"percentAndRelative", "<size=50%>a</size><size=+10>b</size>", {{"a", 20, W}, {"b", 50, W}}},
                      Case{"bold", "<b>x</b>y", {{"x", 40, W, true}, {"y", 40, W}}},
                      Case{"lineBreakTag", "a<br>b", {{"a\nb", 40, W}}},
                      Case{"unknownTagStaysText", "<sprite=3>x", {{"<sprite=3>x", 40, W}}},
                      Case{"badColourStaysText", "<color=#GG0000>x", {{"<color=#GG0000>x", 40, W}}},
                      Case{"badSizeStaysText", "<size=big>x", {{"<size=big>x", 40, W}}},
                      Case{"unclosedBracket", "a < b", {{"a < b", 40, W}}},
                      Case{"strayClosingTagIsDropped", "a</color>b", {{"ab", 40, W}}},
                      Case{"emptyRunsDropped", "<size=60></size>x", {{"x", 40, W}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The last argument turns tag reading off, so the brackets stay in one single run.
TEST(RichText, OffKeepsTagsAsText) {
  auto runs = RichText::Parse("<b>x</b>", 40, W, false);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<b>x</b>");
}

TEST(RichText, StripTagsLeavesWhatThePlayerReads) {
  // The space inside the size tag and the line break between the tags are text, so both survive.
  EXPECT_EQ(RichText::StripTags("<size=60>获取 </size>\n<color=#FFFFFF>500</color>"), "获取 \n500");
}

}  // namespace
