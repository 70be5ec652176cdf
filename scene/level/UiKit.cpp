/*
 * Small builders for screen elements. Node creates and places a rectangle, and Panel and Label
 * build on it by adding an image or a text, while Outline adds an effect to a text that already
 * exists. Each builder returns the component it made, so callers can go on adjusting it.
 */
#include "scene/level/UiKit.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui_kit {

engine::RectTransform* Node(engine::World& w, const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size, engine::Vector2 pivot) {
  engine::GameObject* g = w.Create(name);
  g->transform().SetParent(parent, false);
  auto* rt = g->AddComponent<engine::RectTransform>();
  // Both anchors are the same point, so `size` is the node's full size; a caller that wants it to
  // stretch must change the anchors afterwards.
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

engine::Image* Panel(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                     engine::Vector2 pos, engine::Vector2 size, engine::Color color, engine::UiShape shape, bool hit) {
  engine::RectTransform* rt = Node(w, name, parent, anchor, pos, size);
  auto* img = rt->gameObject().AddComponent<engine::Image>();
  img->SetShape(shape);
  img->SetColor(color);
  img->raycastTarget = hit;
  return img;
}

engine::Text* Label(engine::World& w, const std::string& name, engine::Transform* parent, const std::string& text,
                    float size, engine::Color color, engine::TextAnchor align) {
  engine::RectTransform* rt = Node(w, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Overrides the zero size given to Node: the text fills its parent, whose rectangle therefore
  // decides where `align` places it.
  rt->StretchToParent();
  auto* t = rt->gameObject().AddComponent<engine::Text>();
  t->SetText(text);
  t->fontSize = size;
  t->SetColor(color);
  t->alignment = align;
  t->bold = true;
  t->raycastTarget = false;
  return t;
}

void Outline(engine::Text& text, engine::Color color, float distance) {
  auto* o = text.gameObject().AddComponent<engine::Outline>();
  o->effectColor = color;
  // The y offset is negated, so a distance of 8 gives {8, -8}.
  o->effectDistance = {distance, -distance};
}

}  // namespace ui_kit
