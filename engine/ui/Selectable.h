#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {

class Graphic;

/// What the event system hands pointer presses to: an interface control with normal, pressed
/// and disabled looks shown as tints on its target graphic.
class Selectable : public Component {
 public:
  enum class State { Normal, Pressed, Disabled };
  std::string TypeName() const override { return "Selectable"; }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  /// The graphic tinted by the state (often a child's, so a weak reference); the object's own
  /// graphic when not set.
  ComponentRef<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color pressedColor{0.80f, 0.80f, 0.80f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Scale while pressed (a casual "squish"); 1 keeps the size.
  float pressedScale = 0.94f;
  State state() const { return state_; }

  // Called by the event system with the primary pointer in screen pixels.
  virtual void OnPointerDown(Vector2 screen);
  virtual void OnPointerUp(Vector2 screen);
  /// Released over the control it was pressed on.
  virtual void OnPointerClick(Vector2 /*screen*/) {}
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ApplyState(State s);

 private:
  bool interactable_ = true;
  State state_ = State::Normal;
};

}  // namespace engine
