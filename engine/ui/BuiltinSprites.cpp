/*
 * Draws the built-in interface shapes into one shared texture the first time one is asked for, and
 * hands out sprites that point into it. Design describes a shape as a stack of coloured layers,
 * each bounded by a signed distance function. Paint evaluates those functions at the pixel centres
 * of the shape's cell and blends the layers into the texture. GetAtlas runs both for each shape
 * and keeps the result in a function-local static, so later calls are plain lookups. The numeric
 * value of UiShape picks both the cell and the array slot.
 */
#include "engine/ui/BuiltinSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// --- Distance functions in cell units (0..1, y up); negative inside. ---
using Sdf = std::function<float(Vector2)>;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The lambdas here and below capture by value, so a combined shape owns copies of its parts and
// can outlive the arguments it was built from.
Sdf Circle(Vector2 c, float r) {
  return [=](Vector2 p) { return Length(p - c) - r; };
}
Sdf Box(Vector2 lo, Vector2 hi, float radius) {
  return [=](Vector2 p) {
    // The half size is reduced by the radius, which is subtracted again from the distance, so
    // rounding does not move the sides. For lo 0.02, hi 0.98 and radius 0.34, h is 0.48 - 0.34 =
    // 0.14; at x = 0.98 on the middle line q.x is 0.34, and 0.34 - 0.34 = 0 puts the outline at
    // hi.
    Vector2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f - Vector2{radius, radius};
    Vector2 q{std::fabs(p.x - c.x) - h.x, std::fabs(p.y - c.y) - h.y};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // Outside the reduced box the first term is the distance to it and the second is zero; inside,
    // the first is zero and the second is the negative distance to the nearest side.
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}
// The points form a closed outline in either winding, convex or not. Neighbouring points must
// differ, because the squared edge length is a divisor.
Sdf Polygon(std::vector<Vector2> pts, float rounding = 0.0f) {
  return [=](Vector2 p) {
    float d = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is handled like the others.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      Vector2 a = pts[j], b = pts[i];
      Vector2 e = b - a, w = p - a;
      // Projects p onto the edge and clamps to its ends, so beyond an end the distance is taken to
      // the corner itself.
      float t = std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.0f, 1.0f);
      d = std::min(d, Length(w - e * t));
      // Even-odd test: each edge crossed by a ray going right from p flips the flag. The first
      // condition rejects horizontal edges, so the division by b.y - a.y never meets zero.
      if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
    }
    return (inside ? -d : d) - rounding;
  };
}
Sdf Union(Sdf a, Sdf b) {
  return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf b) {
  return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
  return [=](Vector2 p) { return std::max(a(p), b(p)); };
}
// Keeps a band on both sides of the outline: a circle of radius 0.41 with half width 0.055 covers
// radii 0.355 to 0.465.
Sdf Ring(Sdf a, float halfWidth) {
  return [=](Vector2 p) { return std::fabs(a(p)) - halfWidth; };
}
// Moves the outline outward. The icons use it for a darker copy behind a shape, whose visible rim
// becomes the border.
Sdf Grow(Sdf a, float by) {
  return [=](Vector2 p) { return a(p) - by; };
}

struct Layer {
  Sdf shape;
  Color top, bottom;      // vertical gradient over the cell
  float softness = 0.0f;  // extra blur in cell units (soft shadows, glows)
};
Layer Fill(Sdf s, Color c) { return {std::move(s), c, c}; }
Layer Gradient(Sdf s, Color top, Color bottom) { return {std::move(s), top, bottom}; }

// Paints layers bottom to top into a cell of `size` pixels at (ox, oy) of the atlas.
void Paint(Texture& atlas, int ox, int oy, int w, int h, const std::vector<Layer>& layers) {
  // One pixel in cell units, the narrowest edge fade, so hard shapes still get an anti-aliased
  // outline.
  const float px = 1.0f / static_cast<float>(std::max(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Samples at pixel centres. Row 0 is the bottom of the cell, so it takes the gradient's
      // bottom colour.
      Vector2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                (static_cast<float>(y) + 0.5f) / static_cast<float>(h)};
      // Premultiplied "over" composition, stored straight at the end.
      float r = 0, g = 0, b = 0, a = 0;
      for (const Layer& l : layers) {
        float d = l.shape(p);
        float soft = std::max(px, l.softness);
        // Coverage is one half on the outline and runs from full to none across a band of width
        // soft centred there. The soft circle (radius 0.22, softness 0.5) gets 0.5 + 0.22 / 0.5 =
        // 0.94 at its centre and reaches zero 0.47 from it, still inside the cell.
        float cov = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
        if (cov <= 0.0f) continue;
        Color c = Color::Lerp(l.bottom, l.top, p.y);
        float ca = c.a * cov;
        r = c.r * ca + r * (1 - ca);
        g = c.g * ca + g * (1 - ca);
        b = c.b * ca + b * (1 - ca);
        a = ca + a * (1 - ca);
      }
      // Undoes the premultiplication. Untouched pixels become transparent white, not black, so
      // filtering across an edge does not darken white shapes.
      Color out = a > 0 ? Color{r / a, g / a, b / a, a} : Color{1, 1, 1, 0};
      atlas.SetPixel(ox + x, oy + y, out);
    }
}

constexpr int kAtlas = 1024;
constexpr int kCell = 128;
// Margin on each side of a cell, which keeps filtered samples at its border from reaching a
// neighbour.
constexpr int kPad = 8;

struct Atlas {
  std::shared_ptr<Texture> texture;
  std::array<std::shared_ptr<Sprite>, static_cast<std::size_t>(UiShape::Count)> sprites;
};

const Color kWhite = Color::white();

// Lists the layers back to front, since Paint puts later ones on top. Coordinates are fractions of
// the cell with y up.
std::vector<Layer> Design(UiShape s) {
  switch (s) {
    case UiShape::Square:
    case UiShape::Count:
      // The box extends far past the cell, so no pixel falls in the edge fade and the whole cell
      // is solid white.
      return {Fill(Box({-1, -1}, {2, 2}, 0), kWhite)};
    case UiShape::RoundedPanel:
      return {Fill(Box({0.02f, 0.02f}, {0.98f, 0.98f}, 0.34f), kWhite)};
    case UiShape::Circle:
      return {Fill(Circle({0.5f, 0.5f}, 0.47f), kWhite)};
    case UiShape::Ring:
      return {Fill(Ring(Circle({0.5f, 0.5f}, 0.41f), 0.055f), kWhite)};
    case UiShape::SoftCircle:
      return {{Circle({0.5f, 0.5f}, 0.22f), kWhite, kWhite, 0.5f}};
    case UiShape::GoldCoin: {
      auto c = Circle({0.5f, 0.5f}, 0.44f);
      // The first layer is the same disc 0.04 lower and blurred, a drop shadow. The last is a ring
      // clipped to a box at the upper left, which leaves a short arc as a highlight.
      return {{Circle({0.5f, 0.46f}, 0.44f), Color(0.55f, 0.3f, 0.0f, 0.35f), Color(0.55f, 0.3f, 0.0f, 0.35f), 0.06f},
              Fill(Grow(c, 0.02f), Color::Hex(0xB86A00)),
              Gradient(c, Color::Hex(0xFFD54A), Color::Hex(0xF29A0E)),
              Gradient(Circle({0.5f, 0.5f}, 0.33f), Color::Hex(0xF7A823), Color::Hex(0xFFD95C)),
              Gradient(Circle({0.5f, 0.5f}, 0.29f), Color::Hex(0xFFE27A), Color::Hex(0xFFB52E)),
              // A star embossed on the face.
              Fill(Polygon({{0.5f, 0.72f},
                            {0.555f, 0.575f},
                            {0.71f, 0.57f},
                            {0.585f, 0.48f},
                            {0.63f, 0.33f},
                            {0.5f, 0.42f},
                            {0.37f, 0.33f},
                            {0.415f, 0.48f},
                            {0.29f, 0.57f},
                            {0.445f, 0.575f}},
                           0.005f),
                   Color::Hex(0xE68A00)),
              Fill(Intersect(Ring(Circle({0.5f, 0.5f}, 0.38f), 0.025f), Box({0.1f, 0.55f}, {0.45f, 0.95f}, 0)),
                   Color(1, 1, 1, 0.75f))};
    }
    case UiShape::Diamond: {
      std::vector<Vector2> outer = {{0.30f, 0.84f}, {0.70f, 0.84f}, {0.92f, 0.62f}, {0.5f, 0.10f}, {0.08f, 0.62f}};
      // The rounded polygon reaches 0.035 beyond the plain one and shows as a border; the facets
      // then cover parts of the body.
      return {Fill(Polygon(outer, 0.035f), Color::Hex(0x0B63B5)),
              Gradient(Polygon(outer), Color::Hex(0x5FD8FF), Color::Hex(0x1E9BF0)),
              Fill(Polygon({{0.30f, 0.84f}, {0.70f, 0.84f}, {0.92f, 0.62f}, {0.08f, 0.62f}}), Color::Hex(0x9BEAFF)),
              Fill(Polygon({{0.40f, 0.84f}, {0.60f, 0.84f}, {0.66f, 0.62f}, {0.34f, 0.62f}}), Color::Hex(0xD8F7FF)),
              Fill(Polygon({{0.08f, 0.62f}, {0.34f, 0.62f}, {0.5f, 0.10f}}), Color::Hex(0x2C8FE0)),
              Fill(Polygon({{0.66f, 0.62f}, {0.92f, 0.62f}, {0.5f, 0.10f}}), Color::Hex(0x47B7FF)),
              Fill(Polygon({{0.22f, 0.70f}, {0.30f, 0.78f}, {0.26f, 0.66f}}), Color(1, 1, 1, 0.9f))};
    }
    case UiShape::Key: {
      auto bow = Subtract(Circle({0.30f, 0.62f}, 0.20f), Circle({0.30f, 0.62f}, 0.085f));
      auto shaft = Box({0.44f, 0.555f}, {0.92f, 0.685f}, 0.03f);
      auto teeth = Union(Box({0.70f, 0.38f}, {0.78f, 0.6f}, 0.02f), Box({0.83f, 0.42f}, {0.91f, 0.6f}, 0.02f));
      auto key = Union(bow, Union(shaft, teeth));
      // Growing the key also narrows the hole in its bow, from radius 0.085 to 0.05, so the border
      // shows inside the hole too.
      return {Fill(Grow(key, 0.035f), Color::Hex(0x9A5A00)), Gradient(key, Color::Hex(0xFFE066), Color::Hex(0xF5A316)),
              Fill(Intersect(Ring(Circle({0.30f, 0.62f}, 0.145f), 0.02f), Box({0.1f, 0.66f}, {0.3f, 0.9f}, 0)),
                   Color(1, 1, 1, 0.8f))};
    }
    case UiShape::Chest: {
      auto body = Box({0.10f, 0.12f}, {0.90f, 0.56f}, 0.05f);
      auto lid = Box({0.10f, 0.52f}, {0.90f, 0.84f}, 0.14f);
      auto all = Union(body, lid);
      // Two full-height strips cut to the chest's silhouette, so they follow the lid's rounded
      // top.
      auto bands = Intersect(all, Union(Box({0.22f, 0}, {0.32f, 1}, 0), Box({0.68f, 0}, {0.78f, 1}, 0)));
      return {
          Fill(Grow(all, 0.035f), Color::Hex(0x5A2E0C)),
          Gradient(body, Color::Hex(0xB8662A), Color::Hex(0x8E4A1A)),
          Gradient(lid, Color::Hex(0xE08A3C), Color::Hex(0xC06A28)),
          Fill(Box({0.10f, 0.53f}, {0.90f, 0.575f}, 0), Color::Hex(0x6B3812)),
          Gradient(bands, Color::Hex(0xFFD84A), Color::Hex(0xF0A020)),
          Fill(Box({0.41f, 0.40f}, {0.59f, 0.64f}, 0.04f), Color::Hex(0xFFCF3A)),
          Fill(Union(Circle({0.5f, 0.545f}, 0.035f), Box({0.485f, 0.45f}, {0.515f, 0.54f}, 0)), Color::Hex(0x5A2E0C))};
    }
    case UiShape::Lock: {
      // Only the ring's part above y = 0.5 is kept; the body reaches up to 0.58 and hides the cut
      // ends.
      auto shackle = Intersect(Ring(Circle({0.5f, 0.62f}, 0.19f), 0.055f), Box({0, 0.5f}, {1, 1}, 0));
      auto body = Box({0.20f, 0.10f}, {0.80f, 0.58f}, 0.09f);
      auto lock = Union(shackle, body);
      return {Fill(Grow(lock, 0.035f), Color::Hex(0x4A4F5C)),
              Gradient(shackle, Color::Hex(0xE8ECF2), Color::Hex(0xAEB6C4)),
              Gradient(body, Color::Hex(0xFFD34D), Color::Hex(0xF09A1A)),
              Fill(Union(Circle({0.5f, 0.38f}, 0.065f),
                         Polygon({{0.465f, 0.36f}, {0.535f, 0.36f}, {0.555f, 0.20f}, {0.445f, 0.20f}})),
                   Color::Hex(0x6B4210))};
    }
    case UiShape::PlayVideo: {
      auto screen = Box({0.06f, 0.20f}, {0.94f, 0.80f}, 0.13f);
      return {
          {Box({0.06f, 0.16f}, {0.94f, 0.76f}, 0.13f), Color(0.4f, 0, 0.1f, 0.35f), Color(0.4f, 0, 0.1f, 0.35f), 0.05f},
          Gradient(screen, Color::Hex(0xFF6B8A), Color::Hex(0xE8244E)),
          Fill(Polygon({{0.42f, 0.34f}, {0.42f, 0.66f}, {0.68f, 0.50f}}, 0.025f), kWhite)};
    }
  }
  return {};
}

const Atlas& GetAtlas() {
  static Atlas atlas = [] {
    Atlas a;
    a.texture = std::make_shared<Texture>(kAtlas, kAtlas);
    a.texture->name = "BuiltinSprites";
    a.texture->wrap = Texture::Wrap::Clamp;
    // A cell with its margins takes 144 pixels, so 1024 / 144 gives 7 per row. Shape 8 lands in
    // column 1, row 1, with its corner at 144 + 8 = 152 on both axes. The texture has room for 49
    // shapes.
    const int perRow = kAtlas / (kCell + kPad * 2);
    for (int i = 0; i < static_cast<int>(UiShape::Count); ++i) {
      auto shape = static_cast<UiShape>(i);
      int ox = (i % perRow) * (kCell + kPad * 2) + kPad;
      int oy = (i / perRow) * (kCell + kPad * 2) + kPad;
      Paint(*a.texture, ox, oy, kCell, kCell, Design(shape));
      auto s = std::make_shared<Sprite>();
      s->texture = a.texture;
      s->rect = {static_cast<float>(ox), static_cast<float>(oy), kCell, kCell};
      // Uses only the middle 64 pixels of the solid cell, leaving 32 white pixels around them so
      // that stretched edges stay fully opaque.
      if (shape == UiShape::Square) s->rect = {static_cast<float>(ox + 32), static_cast<float>(oy + 32), 64, 64};
      // The slice border has to contain the whole corner: margin 0.02 plus radius 0.34 is 0.36 of
      // 128 pixels, about 46, which fits in 48.
      if (shape == UiShape::RoundedPanel) s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = 48;
      a.sprites[static_cast<std::size_t>(i)] = s;
    }
    return a;
  }();
  return atlas;
}

}  // namespace

// Values past PlayVideo, Count included, give the PlayVideo sprite, so a shape added after it
// needs this limit moved. Callers share one Sprite object per shape, and a change to it shows
// everywhere it is used.
std::shared_ptr<Sprite> BuiltinSprites::Get(UiShape shape) {
  return GetAtlas().sprites[static_cast<std::size_t>(std::min(shape, UiShape::PlayVideo))];
}

std::shared_ptr<Texture> BuiltinSprites::Atlas() { return GetAtlas().texture; }

}  // namespace engine
