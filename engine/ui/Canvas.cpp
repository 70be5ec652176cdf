/*
 * Works out how a canvas maps its own units to screen pixels, and registers it with the world's
 * EventSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 Canvas::ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

// Blending logarithms treats doubling and halving as equal and opposite: ratios of 2 and 0.5 with
// a match of 0.5 give 1, not 1.25. An empty screen or reference gives 1, which keeps the
// logarithms and the division in size() defined.
float Canvas::scaleFactor() const {
  Vector2 screen = ScreenSize();
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

Vector2 Canvas::size() const { return ScreenSize() / scaleFactor(); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { world().GetSystem<EventSystem>().Add(*this); }
void Canvas::OnDisable() {
  // Looks the system up without requiring it, as the world may have none by now.
  if (auto* es = world().FindSystem<EventSystem>()) es->Remove(*this);
}

}  // namespace engine
