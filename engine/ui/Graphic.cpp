/*
 * Supplies what graphics share: a RectTransform added on demand, the final tint and grey amount
 * combined from colour, state and material, and a hit test against the rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

Color Graphic::EffectiveColor() const {
  Color c = color_ * stateTint_;
  // The property is checked first, so a material without "_Color" leaves the tint unchanged.
  if (material_ && material_->HasProperty("_Color")) c = c * material_->color();
  return c;
}

// Without a material the element keeps its full colour.
float Graphic::EffectiveGrayscale() const { return material_ ? material_->GetFloat("_GrayscaleAmount") : 0.0f; }

RectTransform& Graphic::rectTransform() const {
  auto* rt = GetComponent<RectTransform>();
  // Awake adds one; this covers a graphic used before its Awake ran.
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  return *rt;
}

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

bool Graphic::Raycast(Vector2 screenPoint) const { return rectTransform().ContainsScreenPoint(screenPoint); }

}  // namespace engine
