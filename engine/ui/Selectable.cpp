/*
 * Keeps a control's state and shows it as a tint and a pressed scale. It registers with the event
 * system while enabled, and state changes go through ApplyState, which alone touches the scale.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  world().GetSystem<EventSystem>().Add(*this);
  ApplyState(interactable_ ? State::Normal : State::Disabled);
}

void Selectable::OnDisable() {
  if (auto* es = world().FindSystem<EventSystem>()) es->Remove(*this);
  // Undoes the pressed scale, as a control disabled in mid-press would otherwise stay shrunk.
  if (state_ == State::Pressed) ApplyState(State::Normal);
}

void Selectable::SetInteractable(bool v) {
  interactable_ = v;
  ApplyState(v ? State::Normal : State::Disabled);
}

// Scales only on entering or leaving Pressed, so repeating a state does not shrink the control
// further. Leaving divides the current scale, so pressedScale must not change during a press.
void Selectable::ApplyState(State s) {
  if (s == State::Pressed && state_ != State::Pressed) {
    Vector3 sc = transform().localScale();
    transform().SetLocalScale(sc * pressedScale);
  } else if (s != State::Pressed && state_ == State::Pressed && pressedScale != 0.0f) {
    Vector3 sc = transform().localScale();
    transform().SetLocalScale(sc / pressedScale);
  }
  state_ = s;
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  if (Graphic* g = targetGraphic.Get())
    g->SetStateTint(s == State::Pressed ? pressedColor : s == State::Disabled ? disabledColor : normalColor);
}

void Selectable::OnPointerDown(Vector2) {
  if (interactable_) ApplyState(State::Pressed);
}

void Selectable::OnPointerUp(Vector2) {
  // A control made non-interactable in mid-press has already left Pressed and stays Disabled.
  if (state_ == State::Pressed) ApplyState(interactable_ ? State::Normal : State::Disabled);
}

}  // namespace engine
