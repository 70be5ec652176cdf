#pragma once
#include <memory>

#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// A sprite (or a flat rectangle without one) filling the element's rectangle: stretched, sliced
/// (corners kept, for rounded panels) or filled part-way (bars and radial timers).
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  std::string TypeName() const override { return "Image"; }

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillClockwise = true;
  /// Keeps the sprite's proportions inside the rectangle (Simple only).
  bool preserveAspect = false;
  /// Scales the unstretched corners of a sliced sprite (canvas units per sprite pixel).
  float pixelsPerUnitMultiplier = 1.0f;

  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1.
  void SetFillAmount(float v);
  /// A built-in shape: rounded panels become sliced, others simple.
  void SetShape(UiShape shape);

  void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
  /// The sprite's opaque parts where the element draws them whole: simple and sliced images
  /// (a partly filled one reports none).
  int OpaqueParts(const Rect& rect, Rect out[2]) const override;

 private:
  /// The rectangle a simple image is drawn in (narrowed to keep the sprite's proportions).
  Rect SimpleRect(const Sprite& s, Rect rect) const;
  void Simple(UiMesh& mesh, Rect rect, Vector2 uv0, Vector2 uv1, Color c);
  void Sliced(UiMesh& mesh, const Rect& rect, Vector2 uv0, Vector2 uv1, Color c);
  /// Where a sliced image cuts `rect`: the element's x and y at the sprite's border lines.
  void SliceLines(const Rect& rect, float xs[4], float ys[4]) const;
  void Radial(UiMesh& mesh, const Rect& rect, Vector2 uv0, Vector2 uv1, Color c);
  float fillAmount_ = 1.0f;
};

}  // namespace engine
