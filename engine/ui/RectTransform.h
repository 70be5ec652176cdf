#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

/// The rectangle of an interface element inside its parent's rectangle, in canvas units (the
/// 1080 x 1920 reference space, scaled to the screen by the Canvas). The anchors are fractions of
/// the parent's rectangle; the pivot a fraction of this one; anchoredPosition the pivot's offset
/// from the anchor point; sizeDelta the size beyond the anchors' span. Scale and rotation (about
/// z) come from the object's Transform, so the tween library moves them as for any object.
/// Everything here is plain arithmetic and works headless.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };
  std::string TypeName() const override { return "RectTransform"; }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
  /// Lower-left and upper-right corners relative to the anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  /// Makes the size along `axis` equal to `size` whatever the anchors' span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Stretches over the whole parent (anchors 0..1, no offsets).
  void StretchToParent();

  /// This element's rectangle in its own space, relative to the pivot.
  Rect rect() const;
  /// Local (pivot-relative) space to screen pixels, origin bottom-left.
  Affine2D LocalToScreen() const;
  /// The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetScreenCorners(Vector2 out[4]) const;
  /// The axis-aligned screen rectangle around the corners.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vector2 screen) const;
  Vector2 ScreenToLocalPoint(Vector2 screen) const;
  /// The pivot in screen pixels; setting it moves anchoredPosition so the pivot lands there.
  Vector2 screenPosition() const;
  void SetScreenPosition(Vector2 screen);

  /// The canvas this element belongs to (nearest Canvas up the hierarchy), or null.
  Canvas* canvas() const;
  RectTransform* parentRect() const;

 private:
  Vector2 ParentSize() const;
  /// Where the pivot lies in the parent's pivot-relative space.
  Vector2 PivotInParent() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
