/*
 * Builds an image's geometry from its sprite: one quad, a nine-part grid with fixed corners, or a
 * partial fill cut straight or as a fan. PopulateMesh picks the form from type, and OpaqueParts
 * reports which areas of the same layout are solid. The two share SimpleRect and SliceLines, so a
 * change to the layout reaches both, which the renderer depends on when it skips the scene behind.
 * An image without a sprite uses the built-in white square.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

namespace engine {

// NOTE: NaN (a progress of 0 / 0) would pass through the clamp and reach the radial fill's step
// count, an undefined float-to-int conversion; it counts as empty.
void Image::SetFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }

// The panel is the one built-in shape with slice borders; the others are drawn as a single quad.
void Image::SetShape(UiShape shape) {
  sprite = BuiltinSprites::Get(shape);
  type = shape == UiShape::RoundedPanel ? Type::Sliced : Type::Simple;
}

void Image::PopulateMesh(UiMesh& mesh, const Rect& rect) {
  std::shared_ptr<Sprite> s = sprite ? sprite : BuiltinSprites::Get(UiShape::Square);
  mesh.SetTexture(s->texture, false);
  float tw = static_cast<float>(s->texture->width()), th = static_cast<float>(s->texture->height());
  // The sprite's pixel rectangle becomes texture coordinates as fractions of the whole texture.
  Vector2 uv0{s->rect.x / tw, s->rect.y / th}, uv1{s->rect.xMax() / tw, s->rect.yMax() / th};
  Color c = Color::white();  // the element colour is applied when the mesh is gathered
  switch (type) {
    case Type::Sliced:
      if (s->HasBorder()) {
        Sliced(mesh, rect, uv0, uv1, c);
        return;
      }
      // A sprite without borders is stretched over the full rectangle; preserveAspect has no
      // effect on this path.
      Simple(mesh, rect, uv0, uv1, c);
      return;
    case Type::Simple:
      Simple(mesh, SimpleRect(*s, rect), uv0, uv1, c);
      return;
    case Type::Filled:
      if (fillAmount_ <= 0.0f) return;
      if (fillMethod == FillMethod::Radial360) {
        Radial(mesh, rect, uv0, uv1, c);
        return;
      }
      Rect r = rect;
      Vector2 a = uv0, b = uv1;
      if (fillMethod == FillMethod::Horizontal) {
        // The rectangle and the texture range are cut by the same share, so the picture is
        // uncovered, not squeezed. At 0.25 a width of 200 becomes 50; with origin 1 that strip
        // lies at the right end and shows the sprite's right quarter.
        float w = rect.width * fillAmount_, du = (uv1.x - uv0.x) * fillAmount_;
        if (fillOrigin == 1) {
          r.x = rect.xMax() - w;
          a.x = uv1.x - du;
        } else {
          b.x = uv0.x + du;
        }
        r.width = w;
      } else {
        float h = rect.height * fillAmount_, dv = (uv1.y - uv0.y) * fillAmount_;
        if (fillOrigin == 1) {
          r.y = rect.yMax() - h;
          a.y = uv1.y - dv;
        } else {
          b.y = uv0.y + dv;
        }
        r.height = h;
      }
      Simple(mesh, r, a, b, c);
      return;
  }
}

// Shrinks the longer direction and centres the result. A sprite twice as wide as high in a 100 by
// 100 rectangle gets a height of 50, moved up by 25.
Rect Image::SimpleRect(const Sprite& s, Rect r) const {
  if (preserveAspect && s.rect.height > 0 && r.height > 0) {
    float aspect = s.rect.width / s.rect.height;
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  return r;
}

namespace {

// Maps a coordinate through matching break points (`from` rising), piecewise linearly.
float Through(float v, const float* from, const float* to, int points) {
  for (int i = 0; i + 1 < points; ++i) {
    // Moves on to the span that holds v; the last span also takes values beyond its end. From {0,
    // 48, 80, 128} to {0, 48, 252, 300}, 64 falls in the second span and gives 48 + 16 / 32 * 204
    // = 150.
    if (v > from[i + 1] && i + 2 < points) continue;
    const float span = from[i + 1] - from[i];
    // A span of no width maps to its start, which avoids dividing by zero when borders meet.
    return span > 0.0f ? to[i] + (v - from[i]) / span * (to[i + 1] - to[i]) : to[i];
  }
  return to[0];
}

}  // namespace

int Image::OpaqueParts(const Rect& rect, Rect out[2]) const {
  std::shared_ptr<Sprite> s = sprite ? sprite : BuiltinSprites::Get(UiShape::Square);
  // A partial fill reports nothing, so the scene behind it is still drawn.
  if (type == Type::Filled && fillAmount_ < 1.0f) return 0;
  // Sprite pixels to the element's rectangle, along each axis.
  float fromX[4] = {0, s->rect.width}, fromY[4] = {0, s->rect.height}, toX[4], toY[4];
  int points = 2;
  if (type == Type::Sliced && s->HasBorder()) {
    fromX[1] = s->borderLeft;
    fromX[2] = s->rect.width - s->borderRight;
    fromX[3] = s->rect.width;
    fromY[1] = s->borderBottom;
    fromY[2] = s->rect.height - s->borderTop;
    fromY[3] = s->rect.height;
    SliceLines(rect, toX, toY);
    points = 4;
  } else {
    const Rect r = type == Type::Simple ? SimpleRect(*s, rect) : rect;
    toX[0] = r.xMin();
    toX[1] = r.xMax();
    toY[0] = r.yMin();
    toY[1] = r.yMax();
  }
  int n = 0;
  for (const Rect& part : s->opaque) {
    if (part.width <= 0.0f || part.height <= 0.0f) continue;
    const float x0 = Through(part.xMin(), fromX, toX, points), x1 = Through(part.xMax(), fromX, toX, points);
    const float y0 = Through(part.yMin(), fromY, toY, points), y1 = Through(part.yMax(), fromY, toY, points);
    // Parts squeezed to nothing by the layout are dropped, so n counts only real areas.
    if (x1 > x0 && y1 > y0) out[n++] = {x0, y0, x1 - x0, y1 - y0};
  }
  return n;
}

void Image::Simple(UiMesh& mesh, Rect r, Vector2 uv0, Vector2 uv1, Color c) {
  mesh.AddQuad(r.min(), r.max(), uv0, uv1, c);
}

// Reads sprite directly, without the white square fallback, so it must be set; both callers get
// here only after HasBorder.
void Image::SliceLines(const Rect& r, float xs[4], float ys[4]) const {
  const Sprite& s = *sprite;
  float m = std::max(0.0001f, pixelsPerUnitMultiplier);
  // Corner sizes on screen, shrunk together when the rectangle is smaller than both corners.
  float l = s.borderLeft * m, rgt = s.borderRight * m, b = s.borderBottom * m, t = s.borderTop * m;
  // Borders of 48 and 48 in a width of 60 give 60 / 96 = 0.625, so each becomes 30 and the middle
  // column vanishes. Each axis shrinks on its own.
  float fx = (l + rgt) > r.width ? r.width / (l + rgt) : 1.0f;
  float fy = (b + t) > r.height ? r.height / (b + t) : 1.0f;
  l *= fx;
  rgt *= fx;
  b *= fy;
  t *= fy;
  xs[0] = r.xMin();
  xs[1] = r.xMin() + l;
  xs[2] = r.xMax() - rgt;
  xs[3] = r.xMax();
  ys[0] = r.yMin();
  ys[1] = r.yMin() + b;
  ys[2] = r.yMax() - t;
  ys[3] = r.yMax();
}

void Image::Sliced(UiMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1, Color c) {
  const Sprite& s = *sprite;
  float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
  float xs[4], ys[4];
  SliceLines(r, xs, ys);
  // Texture borders stay at full size even when the corners shrink on screen, so corners are
  // scaled down and not cropped.
  const float us[4] = {uv0.x, uv0.x + s.borderLeft / tw, uv1.x - s.borderRight / tw, uv1.x};
  const float vs[4] = {uv0.y, uv0.y + s.borderBottom / th, uv1.y - s.borderTop / th, uv1.y};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // Leaves out columns and rows without area, such as those of a zero border or a collapsed
      // middle.
      if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
      mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
    }
}

void Image::Radial(UiMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1, Color c) {
  // A fan from the centre, sweeping from the origin side; points on the rectangle's edge.
  Vector2 center = r.center();
  auto toUv = [&](Vector2 p) {
    return Vector2{uv0.x + (p.x - r.x) / r.width * (uv1.x - uv0.x), uv0.y + (p.y - r.y) / r.height * (uv1.y - uv0.y)};
  };
  auto edgePoint = [&](float angle) {
    Vector2 d{std::cos(angle), std::sin(angle)};
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // The ray stops at whichever side it meets first. In a 200 by 100 rectangle, angle 0 gives
    // min(100, 1e9) = 100, the right edge; the large value stands in for a side the ray runs
    // parallel to.
    float t = std::min(std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : 1e9f,
                       std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : 1e9f);
    return center + d * t;
  };
  // With y up, origins 0 to 3 start at the bottom, right, top and left; other values are clamped
  // to this range.
  const float startAngles[4] = {-Mathf::PI / 2, 0.0f, Mathf::PI / 2, Mathf::PI};
  float start = startAngles[std::clamp(fillOrigin, 0, 3)];
  // Angles grow counter-clockwise with y up, so a clockwise fill sweeps negatively.
  float sweep = Mathf::PI * 2.0f * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
  // A full turn uses 64 steps and a quarter 16; the minimum of 4 applies to small fills, such as
  // 0.01, which would otherwise get one.
  const int steps = std::max(4, static_cast<int>(std::ceil(64 * fillAmount_)));
  auto centerIndex = mesh.AddVertex(center, toUv(center), c);
  std::uint32_t prev = mesh.AddVertex(edgePoint(start), toUv(edgePoint(start)), c);
  for (int i = 1; i <= steps; ++i) {
    float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
    Vector2 p = edgePoint(a);
    std::uint32_t cur = mesh.AddVertex(p, toUv(p), c);
    mesh.AddTriangle(centerIndex, prev, cur);
    prev = cur;
  }
}

}  // namespace engine
