/*
 * Turns a pointer click into onClick, unless disabled or not interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(Vector2) {
  if (interactable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
