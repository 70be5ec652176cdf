#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Calls onClick when pressed and released over it while interactable.
class Button : public Selectable {
 public:
  std::string TypeName() const override { return "Button"; }
  UiEvent<> onClick;
  void OnPointerClick(Vector2 screen) override;
};

}  // namespace engine
