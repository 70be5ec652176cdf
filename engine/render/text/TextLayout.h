#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextLayoutSettings {
  float fontSize = 36.0f;  // units of the space the text is laid out in (canvas units, world units)
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines that are wider than the rectangle
  float lineSpacing = 1.0f;
  bool richText = true;
  bool bold = false;
};

/// One glyph to draw, in the layout's space (y up), with its atlas rectangle.
struct TextQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
  Color color;
  int page;
  bool italic;
};

struct TextLayoutResult {
  std::vector<TextQuad> quads;
  std::vector<float> lineWidths;
  float width = 0.0f;   // widest line
  float height = 0.0f;  // from the first line's top to the last line's bottom
  /// Where the laid-out block starts (top-left), in the layout's space.
  Vector2 topLeft;
  int lineCount() const { return static_cast<int>(lineWidths.size()); }
};

/// Lays rich text out in the rectangle from `rectMin` (bottom-left) of `rectSize`: parses the
/// tags, breaks lines at '\n' and (with wrap) at spaces or between CJK characters, aligns each
/// line and the block. A rectangle width of 0 or less never wraps.
TextLayoutResult LayoutText(Font& font, std::string_view text, const TextLayoutSettings& settings, Vector2 rectMin,
                            Vector2 rectSize);

}  // namespace engine
