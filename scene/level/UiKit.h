#pragma once
// Small builders for the game's screens: a rectangle node, a coloured panel, a label. Labels and
// decorations take no pointer hits, so only the real controls keep a touch from starting a level.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/BuiltinSprites.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine

namespace ui_kit {

engine::RectTransform* Node(engine::World& w, const std::string& name, engine::Transform* parent,
                            engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                            engine::Vector2 pivot = {0.5f, 0.5f});
/// A panel; `hit` makes it catch the pointer (a button, a card that swallows touches).
engine::Image* Panel(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                     engine::Vector2 pos, engine::Vector2 size, engine::Color color,
                     engine::UiShape shape = engine::UiShape::RoundedPanel, bool hit = false);
/// A full-size label of the parent.
engine::Text* Label(engine::World& w, const std::string& name, engine::Transform* parent, const std::string& text,
                    float size, engine::Color color, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
/// A dark outline that keeps a label readable on any background.
void Outline(engine::Text& text, engine::Color color, float distance = 3.0f);

}  // namespace ui_kit
