/*
 * Lays out a string with a font and turns the resulting glyph quads into mesh triangles. Drawing
 * and Layout() share one cached result, rebuilt when the text, rectangle, font or a compared
 * setting differs. Preferred width is measured apart from that cache.
 */
#include "engine/ui/Text.h"

#include "engine/render/text/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() : font(Font::Default()) { raycastTarget = false; }

TextLayoutSettings Text::Settings() const {
  TextLayoutSettings s;
  s.fontSize = fontSize;
  s.color = Color::white();  // element colour is applied when gathered; tag colours stay as written
  s.alignment = alignment;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  s.bold = bold;
  return s;
}

// The returned reference points at the cache, so a later call with other inputs overwrites what it
// shows. Colour is not compared because Settings() always passes white.
const TextLayoutResult& Text::LayoutIn(const Rect& rect) {
  TextLayoutSettings s = Settings();
  bool same = cachedText_ == text_ && cachedRect_ == rect && cachedFont_ == font.get() &&
              cachedSettings_.fontSize == s.fontSize && cachedSettings_.alignment == s.alignment &&
              cachedSettings_.wrap == s.wrap && cachedSettings_.lineSpacing == s.lineSpacing &&
              cachedSettings_.richText == s.richText && cachedSettings_.bold == s.bold;
  if (!same) {
    cached_ = font ? LayoutText(*font, text_, s, rect.min(), rect.size()) : TextLayoutResult{};
    cachedText_ = text_;
    cachedRect_ = rect;
    cachedSettings_ = s;
    cachedFont_ = font.get();
  }
  return cached_;
}

const TextLayoutResult& Text::Layout() { return LayoutIn(rectTransform().rect()); }

// Measures with wrapping off, so the element's present width has no effect.
float Text::preferredWidth() {
  if (!font) return 0.0f;
  TextLayoutSettings s = Settings();
  s.wrap = false;
  return LayoutText(*font, text_, s, {0, 0}, {0, 0}).width;
}

// Uses the current rectangle, so with wrapping on the width must be set first.
float Text::preferredHeight() { return Layout().height; }

void Text::PopulateMesh(UiMesh& mesh, const Rect& rect) {
  if (!font || text_.empty()) return;
  const TextLayoutResult& layout = LayoutIn(rect);
  for (const TextQuad& q : layout.quads) {
    // Set for each quad because the glyphs of one text may lie on different font pages.
    mesh.SetTexture(font->page(q.page), true);
    // Italic: slant the top edge by a fifth of the glyph height.
    float slant = q.italic ? (q.y1 - q.y0) * 0.2f : 0.0f;
    auto a = mesh.AddVertex({q.x0, q.y0}, {q.u0, q.v0}, q.color);
    auto b = mesh.AddVertex({q.x0 + slant, q.y1}, {q.u0, q.v1}, q.color);
    auto c = mesh.AddVertex({q.x1 + slant, q.y1}, {q.u1, q.v1}, q.color);
    auto d = mesh.AddVertex({q.x1, q.y0}, {q.u1, q.v0}, q.color);
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(a, c, d);
  }
}

}  // namespace engine
