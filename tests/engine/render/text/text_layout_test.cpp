/*
 * Lays out short strings in the default font and checks line counts, widths, wrapping and
 * alignment. Expected values come mostly from the font's own advances or from a second layout, so
 * few depend on the particular font installed. The fixture loads the font before each test, and y
 * grows upward from the bottom of the rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/text/Font.h"
#include "engine/render/text/TextLayout.h"

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Default();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use font without
    // checking it.
    ASSERT_NE(font, nullptr) << "the CJK font must be installed and found through fontconfig";
  }
  // The rectangle starts at 0,0 and is 300 high. Tests pass width 0 to measure text without
  // wrapping.
  TextLayoutResult Lay(const char* text, float width, TextAnchor align = TextAnchor::UpperLeft, float size = 40) {
    TextLayoutSettings s;
    s.fontSize = size;
    s.alignment = align;
    return LayoutText(*font, text, s, {0, 0}, {width, 300});
  }
  // Glyph metrics are in pixels at basePixelSize, so they are scaled to the requested size.
  float Advance(char32_t c, float size = 40) { return font->GetGlyph(c).advance * size / font->basePixelSize(); }
  std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, TheFontCoversChineseAndLatin) {
  EXPECT_TRUE(font->HasGlyph(U'获'));
  EXPECT_TRUE(font->HasGlyph(U'A'));
  EXPECT_FALSE(font->path().empty());
}

TEST_F(TextLayoutTest, OneLineIsAsWideAsItsAdvances) {
  auto r = Lay("中文", 0);
  EXPECT_EQ(r.lineCount(), 1);
  EXPECT_NEAR(r.width, Advance(U'中') + Advance(U'文'), 0.01);
  EXPECT_EQ(r.quads.size(), 2u);
  // A CJK glyph is about one em wide.
  EXPECT_NEAR(Advance(U'中'), 40.0f, 6.0f);
}

TEST_F(TextLayoutTest, LineBreaksStackLinesOneLineHeightApart) {
  auto one = Lay("500", 0);
  auto two = Lay("500\n500", 0);
  EXPECT_EQ(two.lineCount(), 2);
  float lineHeight = font->lineHeight() * 40.0f / font->basePixelSize();
  EXPECT_NEAR(two.height - one.height, lineHeight, 0.01);
  // Glyphs of the second line sit one line height below the first.
  EXPECT_NEAR(two.quads[0].y0 - two.quads[3].y0, lineHeight, 0.01);
}

TEST_F(TextLayoutTest, ASizeTagMakesItsLineTaller) {
  auto plain = Lay("获取\n500", 0);
  auto big = Lay("<size=80>获取</size>\n500", 0);
  EXPECT_GT(big.height, plain.height);
  // 80 is twice the default 40, so the width should about double; 1.9 leaves some slack.
  EXPECT_GT(big.lineWidths[0], plain.lineWidths[0] * 1.9f);
  EXPECT_NEAR(big.lineWidths[1], plain.lineWidths[1], 0.01);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndNeverLeavesTheRectangle) {
  // Measured unwrapped, so the limit of 2.2 words follows the font and cannot hold all four words.
  float word = Lay("ENTER", 0).width;
  auto r = Lay("ENTER YOUR TEAM NAME", word * 2.2f);
  EXPECT_GE(r.lineCount(), 2);
  for (float w : r.lineWidths) EXPECT_LE(w, word * 2.2f + 0.01f);
}

TEST_F(TextLayoutTest, ChineseWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
  float em = Advance(U'中');
  // Room for four full-width characters out of six, so exactly one break is needed.
  auto r = Lay("中文中文，中", em * 4.5f);
  ASSERT_EQ(r.lineCount(), 2);
  // "中文中文" would fit, but the comma may not start a line: "中文中" + "文，中".
  EXPECT_NEAR(r.lineWidths[0], em * 3, 0.5f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheRectangle) {
  auto left = Lay("AB", 400, TextAnchor::UpperLeft);
  auto centre = Lay("AB", 400, TextAnchor::MiddleCenter);
  auto right = Lay("AB", 400, TextAnchor::LowerRight);
  float w = left.width;
  // The free space is 400 - w: centring shifts the line by half of it, right alignment by all of
  // it.
  EXPECT_NEAR(centre.quads[0].x0 - left.quads[0].x0, (400 - w) * 0.5f, 0.01);
  EXPECT_NEAR(right.quads[0].x0 - left.quads[0].x0, 400 - w, 0.01);
  // Vertically: upper hugs the top (300), lower the bottom (0), middle is centred.
  EXPECT_NEAR(left.topLeft.y, 300, 0.01);
  // The block's bottom rests at 0, so its top lies at its own height.
  EXPECT_NEAR(right.topLeft.y, right.height, 0.01);
  // 150 is half of 300, and the top lies half the block's height above it.
  EXPECT_NEAR(centre.topLeft.y, 150 + centre.height * 0.5f, 0.01);
}

TEST_F(TextLayoutTest, EmptyTextHasNoGlyphs) {
  auto r = Lay("", 100);
  EXPECT_TRUE(r.quads.empty());
  EXPECT_EQ(r.width, 0.0f);
}

}  // namespace
