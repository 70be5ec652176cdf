/*
 * Turns tagged text into positioned glyph quads in four passes: styled code points gathered into
 * hard lines, those cut to the rectangle's width, the block's height and top edge worked out, then
 * one quad placed per visible glyph. Glyph metrics come from the font at its base pixel size and
 * are scaled by size / base throughout. The passes share each item's advance, which includes
 * kerning with its left neighbour, so whatever changes that neighbour must recompute the advance.
 */
#include "engine/render/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text/Font.h"
#include "engine/render/text/RichText.h"
#include "engine/render/text/Utf8.h"

namespace engine {
namespace {

struct Item {
  char32_t cp;
  float size;
  Color color;
  bool bold, italic;
  float advance;  // in layout units, kerning with the previous item included
};

bool NoBreakBefore(char32_t c) {
  static const std::u32string closers = U"，。！？、；：）」』》〉】…,.!?;:)]}%";
  return closers.find(c) != std::u32string::npos;
}
bool NoBreakAfter(char32_t c) {
  static const std::u32string openers = U"（「『《〈【([{";
  return openers.find(c) != std::u32string::npos;
}

// May a line break between items a and b (b starts the next line)?
bool CanBreakBetween(const Item& a, const Item& b) {
  // A space belongs to the line it ends: a break may follow it but not precede it, so spaces pile
  // up at the line's end, where WidthOf ignores them.
  if (a.cp == U' ') return true;
  if (b.cp == U' ') return false;
  if (NoBreakBefore(b.cp) || NoBreakAfter(a.cp)) return false;
  return IsCjk(a.cp) || IsCjk(b.cp);
}

struct Line {
  std::vector<Item> items;
  float size = 0.0f;  // largest font size on the line (or the size of an empty line)
};

float WidthOf(const std::vector<Item>& items) {
  float w = 0.0f;
  std::size_t n = items.size();
  while (n > 0 && items[n - 1].cp == U' ') --n;  // trailing spaces take no room
  for (std::size_t i = 0; i < n; ++i) w += items[i].advance;
  return w;
}

}  // namespace

TextLayoutResult LayoutText(Font& font, std::string_view text, const TextLayoutSettings& s, Vector2 rectMin,
                            Vector2 rectSize) {
  TextLayoutResult out;
  const float base = font.basePixelSize();
  // 1. Styled code points, split into hard lines.
  std::vector<Line> hard(1);
  // Starting with one line means even empty text yields a line with a height, and lines.front()
  // below is valid.
  hard.back().size = s.fontSize;
  for (const TextRun& run : RichText::Parse(text, s.fontSize, s.color, s.richText)) {
    for (char32_t cp : DecodeUtf8(run.text)) {
      // Dropped so that "\r\n" counts as a single break.
      if (cp == U'\r') continue;
      if (cp == U'\n') {
        hard.emplace_back();
        // An empty line has no glyph to take its height from, so it keeps the size of the newline
        // that opened it.
        hard.back().size = run.size;
        continue;
      }
      Item it{cp, run.size, run.color, run.bold || s.bold, run.italic, 0.0f};
      float scale = run.size / base;
      it.advance = font.GetGlyph(cp, it.bold).advance * scale;
      Line& line = hard.back();
      if (!line.items.empty()) it.advance += font.Kerning(line.items.back().cp, cp) * scale;
      // The first glyph replaces the size inherited from the newline, which may be larger; later
      // glyphs can only raise it.
      if (line.items.empty()) line.size = run.size;
      line.size = std::max(line.size, run.size);
      line.items.push_back(it);
    }
  }
  // 2. Soft breaks.
  const bool wrap = s.wrap && rectSize.x > 0.0f;
  std::vector<Line> lines;
  for (Line& h : hard) {
    // The 0.01 tolerance, used again below, keeps float rounding from wrapping text that exactly
    // fills the rectangle.
    if (!wrap || WidthOf(h.items) <= rectSize.x + 0.01f) {
      lines.push_back(std::move(h));
      continue;
    }
    std::vector<Item> rest = std::move(h.items);
    while (!rest.empty()) {
      float w = 0.0f;
      std::size_t fit = 0;  // items that fit
      while (fit < rest.size()) {
        float next = w + rest[fit].advance;
        // Spaces are taken even past the edge, so the item at `fit` is not a space when the loop
        // stops early.
        if (next > rectSize.x + 0.01f && rest[fit].cp != U' ') break;
        w = next;
        ++fit;
      }
      if (fit >= rest.size()) {
        Line l;
        l.items = std::move(rest);
        lines.push_back(std::move(l));
        break;
      }
      // Break at the last opportunity inside what fits; a word longer than the line is cut.
      std::size_t cut = 0;
      // With advances of 10 and a width of 40, "ab cd" gives fit = 4; 'c' and 'd' may not be
      // parted, but the space before 'c' allows cut = 3, leaving "cd" for the next line.
      for (std::size_t i = fit; i > 0; --i)
        if (CanBreakBetween(rest[i - 1], rest[i])) {
          cut = i;
          break;
        }
      // At least one item is taken even if it is wider than the rectangle; otherwise `rest` would
      // never shrink and the loop would not end.
      if (cut == 0) cut = std::max<std::size_t>(1, fit);
      Line l;
      l.items.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(cut));
      std::size_t skip = cut;
      while (skip < rest.size() && rest[skip].cp == U' ') ++skip;  // spaces at a break vanish
      rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(skip));
      // The new first item drops the kerning with the glyph left on the previous line.
      if (!rest.empty())
        rest.front().advance = font.GetGlyph(rest.front().cp, rest.front().bold).advance * rest.front().size / base;
      lines.push_back(std::move(l));
    }
  }
  // A wrapped piece may lack the largest glyph of its hard line, so sizes are taken again from the
  // items each line really holds.
  for (Line& l : lines) {
    float sz = 0.0f;
    for (const Item& it : l.items) sz = std::max(sz, it.size);
    if (sz > 0.0f) l.size = sz;
    if (l.size <= 0.0f) l.size = s.fontSize;
  }
  // 3. Vertical metrics: ascent of the first line, one line height per further line, descent of
  // the last.
  auto ascentOf = [&](const Line& l) { return font.ascender() * l.size / base; };
  auto descentOf = [&](const Line& l) { return -font.descender() * l.size / base; };
  // Line spacing scales only the steps between baselines, so it does not affect a single line.
  auto heightOf = [&](const Line& l) { return font.lineHeight() * l.size / base * s.lineSpacing; };
  float height = ascentOf(lines.front()) + descentOf(lines.back());
  for (std::size_t i = 1; i < lines.size(); ++i) height += heightOf(lines[i]);
  out.height = height;
  for (const Line& l : lines) {
    float w = WidthOf(l.items);
    out.lineWidths.push_back(w);
    out.width = std::max(out.width, w);
  }
  // The enum runs row by row: LowerCenter is 7, giving column 1 and row 2.
  int col = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(s.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  // Y points up, so `top` is the block's highest edge. Centring a height of 40 in a rectangle from
  // 0 to 100 puts it at 70 and the bottom at 30.
  float top = rectMin.y + rectSize.y;
  if (row == 1) top = rectMin.y + rectSize.y * 0.5f + height * 0.5f;
  if (row == 2) top = rectMin.y + height;
  out.topLeft = {rectMin.x, top};
  // 4. Quads.
  float baseline = top - ascentOf(lines.front());
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    // Steps by the height of the line being entered, the same terms summed into `height`.
    if (li > 0) baseline -= heightOf(l);
    float lw = out.lineWidths[li];
    // A line wider than the rectangle makes the offset negative: centred it spills over both
    // sides, right-aligned over the left.
    float x = rectMin.x + (col == 0 ? 0.0f : col == 1 ? (rectSize.x - lw) * 0.5f : rectSize.x - lw);
    for (const Item& it : l.items) {
      x += it.advance;
      const Font::Glyph& g = font.GetGlyph(it.cp, it.bold);
      // Glyphs without width, such as a space, still move x but draw nothing.
      if (g.x1 <= g.x0) continue;
      float scale = it.size / base;
      // Subtracting the plain advance leaves the kerning in front of the glyph: from x = 100,
      // advance 10 and kerning -1 give x = 109 and a pen at 99.
      float penX = x - g.advance * scale;
      out.quads.push_back({penX + g.x0 * scale, baseline + g.y0 * scale, penX + g.x1 * scale, baseline + g.y1 * scale,
                           g.u0, g.v0, g.u1, g.v1, it.color, g.page, it.italic});
    }
  }
  return out;
}

}  // namespace engine
