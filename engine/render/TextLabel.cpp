/*
 * Keeps the text layout of a label in step with its settings and registers the label with the
 * render system while it is enabled. Both drawing data and bounds() go through Layout(), which
 * works only when a setting it compares has changed.
 */
#include "engine/render/TextLabel.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/text/Font.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

TextLabel::TextLabel() : font(Font::Default()) {}

Color TextLabel::ResolvedOutlineColor() const {
  // Colour and width are looked up separately, so a material may override one and leave the other
  // to the label.
  if (fontMaterial && fontMaterial->HasProperty("_OutlineColor")) return fontMaterial->GetColor("_OutlineColor");
  return outlineColor;
}

float TextLabel::ResolvedOutlineWidth() const {
  if (fontMaterial && fontMaterial->HasProperty("_OutlineWidth")) return fontMaterial->GetFloat("_OutlineWidth");
  return outlineWidth;
}

const TextLayoutResult& TextLabel::Layout() {
  if (!font) return layout_;
  if (layoutText_ != text_ || layoutSize_ != fontSize || layoutWidth_ != width || layoutAlign_ != alignment ||
      layoutRich_ != richText || layoutBold_ != bold) {
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.wrap = width > 0.0f;
    s.richText = richText;
    s.bold = bold;
    // The label's own color is not among the compared settings, so changing it costs no new
    // layout.
    s.color = Color::white();
    // A box centred on the origin: the alignment picks which side of it the text hugs.
    float w = width > 0.0f ? width : 0.0f;
    // A width of 4 gives a box from x = -2 to 2; without a width it shrinks to a point at the
    // origin.
    layout_ = LayoutText(*font, text_, s, {-w * 0.5f, 0.0f}, {w, 0.0f});
    layoutText_ = text_;
    layoutSize_ = fontSize;
    layoutWidth_ = width;
    layoutAlign_ = alignment;
    layoutRich_ = richText;
    layoutBold_ = bold;
  }
  return layout_;
}

Bounds TextLabel::bounds() {
  const TextLayoutResult& l = Layout();
  Bounds b{};
  bool first = true;
  for (const TextQuad& q : l.quads) {
    for (Vector3 p : {Vector3{q.x0, q.y0, 0}, Vector3{q.x1, q.y1, 0}}) {
      // The first corner starts the box; growing from the zero box would always take in the
      // origin. Empty text keeps that zero box.
      if (first) b = {p, p};
      b.Encapsulate(p);
      first = false;
    }
  }
  return b.Transformed(transform().localToWorldMatrix());
}

void TextLabel::OnEnable() { world().GetSystem<RenderSystem>().Add(*this); }
void TextLabel::OnDisable() {
  if (auto* rs = world().FindSystem<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
