#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

namespace engine {

// NOTE: NaN (a progress of 0 / 0) would pass through the clamp and reach the radial fill's step
// count, an undefined float-to-int conversion; it counts as empty.
void Image::SetFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }

void Image::SetShape(UiShape shape) {
  sprite = BuiltinSprites::Get(shape);
  type = shape == UiShape::RoundedPanel ? Type::Sliced : Type::Simple;
}

void Image::PopulateMesh(UiMesh& mesh, const Rect& rect) {
  std::shared_ptr<Sprite> s = sprite ? sprite : BuiltinSprites::Get(UiShape::Square);
  mesh.SetTexture(s->texture, false);
  float tw = static_cast<float>(s->texture->width()), th = static_cast<float>(s->texture->height());
  Vector2 uv0{s->rect.x / tw, s->rect.y / th}, uv1{s->rect.xMax() / tw, s->rect.yMax() / th};
  Color c = Color::white();  // the element colour is applied when the mesh is gathered
  switch (type) {
    case Type::Sliced:
      if (s->HasBorder()) {
        Sliced(mesh, rect, uv0, uv1, c);
        return;
      }
      Simple(mesh, rect, uv0, uv1, c);
      return;
    case Type::Simple: {
      Rect r = rect;
      if (preserveAspect && s->rect.height > 0 && r.height > 0) {
        float aspect = s->rect.width / s->rect.height;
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
      Simple(mesh, r, uv0, uv1, c);
      return;
    }
    case Type::Filled:
      if (fillAmount_ <= 0.0f) return;
      if (fillMethod == FillMethod::Radial360) {
        Radial(mesh, rect, uv0, uv1, c);
        return;
      }
      Rect r = rect;
      Vector2 a = uv0, b = uv1;
      if (fillMethod == FillMethod::Horizontal) {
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

void Image::Simple(UiMesh& mesh, Rect r, Vector2 uv0, Vector2 uv1, Color c) {
  mesh.AddQuad(r.min(), r.max(), uv0, uv1, c);
}

void Image::Sliced(UiMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1, Color c) {
  const Sprite& s = *sprite;
  float tw = static_cast<float>(s.texture->width()), th = static_cast<float>(s.texture->height());
  float m = std::max(0.0001f, pixelsPerUnitMultiplier);
  // Corner sizes on screen, shrunk together when the rectangle is smaller than both corners.
  float l = s.borderLeft * m, rgt = s.borderRight * m, b = s.borderBottom * m, t = s.borderTop * m;
  float fx = (l + rgt) > r.width ? r.width / (l + rgt) : 1.0f;
  float fy = (b + t) > r.height ? r.height / (b + t) : 1.0f;
  l *= fx;
  rgt *= fx;
  b *= fy;
  t *= fy;
  const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rgt, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
  const float us[4] = {uv0.x, uv0.x + s.borderLeft / tw, uv1.x - s.borderRight / tw, uv1.x};
  const float vs[4] = {uv0.y, uv0.y + s.borderBottom / th, uv1.y - s.borderTop / th, uv1.y};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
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
    float t = std::min(std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : 1e9f,
                       std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : 1e9f);
    return center + d * t;
  };
  const float startAngles[4] = {-Mathf::PI / 2, 0.0f, Mathf::PI / 2, Mathf::PI};
  float start = startAngles[std::clamp(fillOrigin, 0, 3)];
  float sweep = Mathf::PI * 2.0f * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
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
