// The duel's panel on the screen: the bar the duel drains across the top, and the two swipe
// marks with their caption near the bottom, where the thumb is.
#include <cmath>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/endgame/EndGameController.h"
#include "scene/endgame/EndGamePrefabs.h"

using namespace engine;

namespace endgame_prefab {

namespace {

// Side of the square chevron texture in texels. The strokes are laid out in fractions of it, so
// another size changes the sharpness and not the shape.
constexpr int kArrowSize = 128;

// `anchor` is a fraction of the parent measured from its bottom left: {0.5, 1} is the middle of
// the top edge, {0.22, 0} a point on the bottom edge. `pos` is the offset from there.
RectTransform* Node(World& w, const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* g = w.Create(name);
  g->transform().SetParent(parent, false);
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

Image* Panel(World& w, const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color colour) {
  RectTransform* rt = Node(w, name, parent, anchor, pos, size);
  auto* img = rt->gameObject().AddComponent<Image>();
  img->SetShape(UiShape::RoundedPanel);
  img->SetColor(colour);
  return img;
}

// Position and size are left at zero because StretchToParent makes the caption fill its parent, so
// the parent's rectangle decides where the text stands.
Text* Caption(World& w, const char* name, Transform* parent, const char* text, float size) {
  RectTransform* rt = Node(w, name, parent, {0.5f, 0.5f}, {}, {});
  rt->StretchToParent();
  auto* t = rt->gameObject().AddComponent<Text>();
  t->SetText(text);
  t->fontSize = size;
  t->SetColor(Color::white());
  t->bold = true;
  t->gameObject().AddComponent<Outline>()->effectColor = Color(0.1f, 0.12f, 0.3f, 0.85f);
  return t;
}

// A thick chevron pointing right (or left), anti-aliased from its distance to the two strokes.
std::shared_ptr<Sprite> Chevron(bool right) {
  // Every texel is white and only the alpha carries the shape, so the Image's colour can tint the
  // mark.
  auto tex = Texture::Generate(kArrowSize, kArrowSize, [right](int px, int py) {
    const float n = static_cast<float>(kArrowSize);
    // Samples at texel centres, which run from 0.5/128 to 127.5/128. They lie evenly about 0.5, so
    // the flip below maps the grid exactly onto itself.
    float x = (static_cast<float>(px) + 0.5f) / n, y = (static_cast<float>(py) + 0.5f) / n;
    if (!right) x = 1.0f - x;
    // Two strokes from (0.3, 0.15) and (0.3, 0.85) meeting at the tip (0.72, 0.5).
    auto segment = [](float qx, float qy, float ax, float ay, float bx, float by) {
      const float vx = bx - ax, vy = by - ay;
      // Projects the point on the stroke's line and clamps to its ends: 0 is the start, 1 the tip.
      // The clamp gives the strokes round ends; the division needs a stroke of non-zero length.
      const float t = std::fmax(0.0f, std::fmin(1.0f, ((qx - ax) * vx + (qy - ay) * vy) / (vx * vx + vy * vy)));
      const float dx = qx - (ax + t * vx), dy = qy - (ay + t * vy);
      return std::sqrt(dx * dx + dy * dy);
    };
    // Taking the nearer stroke joins the two into one shape, with no seam or doubled alpha where
    // they meet at the tip.
    const float d = std::fmin(segment(x, y, 0.3f, 0.15f, 0.72f, 0.5f), segment(x, y, 0.3f, 0.85f, 0.72f, 0.5f));
    const float halfWidth = 0.1f, soft = 1.5f / n;
    // The edge fades over `soft`, 1.5 texels or about 0.012. At d = 0.1 alpha is 0.5, at about
    // 0.094 it reaches 1 and at about 0.106 it is 0.
    const float a = std::fmax(0.0f, std::fmin(1.0f, (halfWidth - d) / soft + 0.5f));
    return Color(1, 1, 1, a);
  });
  tex->name = right ? "SwipeRight" : "SwipeLeft";
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = tex;
  sprite->rect = {0, 0, static_cast<float>(kArrowSize), static_cast<float>(kArrowSize)};
  sprite->name = tex->name;
  return sprite;
}

}  // namespace

// Builds the panel under `canvas`, stores the parts the duel drives in `controller`, and returns
// the panel switched off.
GameObject* BuildDuelPanel(World& w, Transform* canvas, EndGameController& controller) {
  RectTransform* panel = Node(w, "DuelPanel", canvas, {0.5f, 0.5f}, {}, {});
  panel->StretchToParent();

  // The bar, wide and high up, clear of the runner and the counters.
  Image* back =
      Panel(w, "DuelBar", &panel->transform(), {0.5f, 1.0f}, {0, -330}, {820, 86}, Color(0.08f, 0.1f, 0.28f, 0.78f));
  back->gameObject().AddComponent<Shadow>()->effectColor = Color(0, 0, 0.15f, 0.35f);
  // The fill is a child of the back panel, so it follows that panel's place. Its zero size is
  // replaced by the stretch and the insets below, which leave 800 by 66 of the 820 by 86 bar.
  Image* fill = Panel(w, "DuelBarFill", &back->transform(), {0.5f, 0.5f}, {}, {}, Color::Hex(0xFFB020));
  fill->rectTransform().StretchToParent();
  fill->rectTransform().SetOffsetMin({10, 10});
  fill->rectTransform().SetOffsetMax({-10, -10});
  // With the Filled type the fill amount decides how much of the bar is drawn, so draining it
  // needs no change of size. It starts full.
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->SetFillAmount(1.0f);
  Caption(w, "DuelBarCaption", &back->transform(), "体力", 50);

  // The swipe marks, one under each thumb.
  controller.uIElems.clear();
  for (int side = 0; side < 2; ++side) {
    const bool right = side == 1;
    // The anchors 0.22 and 0.78 add up to 1, which keeps the marks the same distance from the
    // screen's middle at any width.
    RectTransform* rt = Node(w, right ? "SwipeRight" : "SwipeLeft", &panel->transform(), {right ? 0.78f : 0.22f, 0.0f},
                             {0, 380}, {230, 230});
    auto* mark = rt->gameObject().AddComponent<Image>();
    mark->sprite = Chevron(right);
    mark->SetColor(Color::white());
    mark->gameObject().AddComponent<Shadow>()->effectColor = Color(0.1f, 0.12f, 0.3f, 0.5f);
    // The order is fixed by the loop: index 0 is the left mark, index 1 the right one. The clear
    // before the loop keeps marks of an earlier build out of the list.
    controller.uIElems.emplace_back(mark);
  }
  RectTransform* hint = Node(w, "SwipeCaption", &panel->transform(), {0.5f, 0.0f}, {0, 380}, {460, 120});
  Caption(w, "Text", &hint->transform(), "滑动躲避!", 66);

  controller.uIDirPanel = ObjectRef(panel->gameObject());
  controller.duelBar = fill;
  panel->gameObject().SetActive(false);
  return &panel->gameObject();
}

}  // namespace endgame_prefab
