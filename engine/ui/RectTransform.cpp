/*
 * Turns anchors, pivot, position and size delta into rectangles and screen positions. Nothing is
 * cached: rect() asks the parent for its size and LocalToScreen() multiplies maps up the chain,
 * until a root canvas or an element without a parent rectangle ends the walk. Results therefore
 * follow a changed value at once, at the cost of that walk on each call. Screen points come back
 * to local space through the inverse map.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

Affine2D Affine2D::Rotate(float r) {
  float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

// Looks at the immediate parent only: an object without a RectTransform in between ends the chain.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

// The search starts at this object, so an element with its own Canvas gets that one.
Canvas* RectTransform::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

Vector2 RectTransform::ParentSize() const {
  if (auto* p = parentRect()) return p->rect().size();
  return Canvas::ScreenSize();
}

// A root canvas ignores its anchors and takes the canvas size. Otherwise, in a parent 1000 wide,
// anchors 0.25 to 0.75 with a size delta of 20 give a width of 520, and a pivot of 0.5 puts x at
// -260.
Rect RectTransform::rect() const {
  Vector2 size;
  auto* own = gameObject().GetComponent<Canvas>();
  if (own && own->isRootCanvas()) {
    size = own->size();
  } else {
    Vector2 ps = ParentSize();
    size = {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PivotInParent() const {
  Rect pr = parentRect() ? parentRect()->rect() : Rect{0, 0, ParentSize().x, ParentSize().y};
  // With stretched anchors the pivot also picks the point between them that anchoredPosition is
  // measured from.
  Vector2 anchorPoint = Lerp2(anchorMin_, anchorMax_, pivot_);
  return {pr.x + pr.width * anchorPoint.x + anchoredPosition_.x,
          pr.y + pr.height * anchorPoint.y + anchoredPosition_.y};
}

Affine2D RectTransform::LocalToScreen() const {
  auto* own = gameObject().GetComponent<Canvas>();
  if (own && own->isRootCanvas()) {
    float s = own->scaleFactor();
    Rect r = rect();
    // The rightmost map applies first: the bottom-left corner moves to the origin, then canvas
    // units become pixels.
    return Affine2D::Scale({s, s}) * Affine2D::Translate({-r.x, -r.y});
  }
  Affine2D parent = parentRect() ? parentRect()->LocalToScreen() : Affine2D{};
  Vector3 scale = transform().localScale();
  float rot = transform().localEulerAngles().z * Mathf::Deg2Rad;
  // Scale and rotation come before the move to the pivot's place, so both act about the pivot.
  return parent * Affine2D::Translate(PivotInParent()) * Affine2D::Rotate(rot) * Affine2D::Scale({scale.x, scale.y});
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
  Rect r = rect();
  Affine2D m = LocalToScreen();
  out[0] = m.Apply({r.xMin(), r.yMin()});
  out[1] = m.Apply({r.xMin(), r.yMax()});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.xMax(), r.yMin()});
}

// Takes the extremes of all four corners because rotation can make any of them outermost: a 100 x
// 100 square turned by 45 degrees gives a box about 141 wide.
Rect RectTransform::ScreenRect() const {
  Vector2 c[4];
  GetScreenCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) const { return LocalToScreen().Inverse().Apply(screen); }

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  // An element scaled to nothing on either axis covers no screen area (a pop-up hidden at scale
  // zero must not catch presses); its map has no inverse to test the point with.
  Affine2D m = LocalToScreen();
  if (m.Determinant() == 0.0f) return false;
  return rect().Contains(m.Inverse().Apply(screen));
}

Vector2 RectTransform::screenPosition() const { return LocalToScreen().Apply({0, 0}); }

void RectTransform::SetScreenPosition(Vector2 screen) {
  Affine2D parent = parentRect() ? parentRect()->LocalToScreen() : Affine2D{};
  Vector2 inParent = parent.Inverse().Apply(screen);
  // Adds the difference between the wanted and current pivot positions, which leaves the anchors
  // and size alone.
  anchoredPosition_ += inParent - PivotInParent();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and keeps offsetMax. With pivot 0.5, size delta 100 and position 0,
// going from -50 to -30 gives size 80 and position 10, so the upper offset stays 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Vector2::Scale(d, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Vector2::Scale(d, pivot_);
}

// Subtracts the anchors' span that rect() adds back: for 300 in a parent 1000 wide with anchors 0
// to 1, the delta is -700.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 ps = ParentSize();
  if (axis == Axis::Horizontal)
    sizeDelta_.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::StretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
}

}  // namespace engine
