#pragma once
#include <memory>
#include <string>

#include "engine/render/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

/// Rich text in the element's rectangle (the tags RichText knows), drawn from the font's
/// distance-field atlas so it stays sharp at any scale. Sizes are canvas units.
class Text : public Graphic {
 public:
  Text();
  std::string TypeName() const override { return "Text"; }

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  std::shared_ptr<Font> font;
  float fontSize = 48.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Wraps lines wider than the rectangle; off lets them overflow.
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool richText = true;
  bool bold = false;

  /// The size the text needs without wrapping (width) and at the rectangle's width (height).
  float preferredWidth();
  float preferredHeight();
  /// The layout as drawn in the current rectangle (local, pivot-relative space).
  const TextLayoutResult& Layout();

  void PopulateMesh(UiMesh& mesh, const Rect& rect) override;

 private:
  TextLayoutSettings Settings() const;
  const TextLayoutResult& LayoutIn(const Rect& rect);
  std::string text_;
  // Cache of the last layout: relaid only when something that affects it changed.
  TextLayoutResult cached_;
  std::string cachedText_;
  TextLayoutSettings cachedSettings_{};
  Rect cachedRect_{-1, -1, -1, -1};
  const Font* cachedFont_ = nullptr;
};

}  // namespace engine
