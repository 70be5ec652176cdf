#pragma once
#include <string>

#include "engine/scene/ComponentRef.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;
class Graphic;
class Image;

/// A one-line text field. While focused it takes the typed text of engine::Input (the desktop
/// platform turns on the system's text input, so IME composition works), "\b" deletes the last
/// character and "\n" ends editing. The placeholder shows while the text is empty. The text
/// component shows the text literally (its rich text is switched off).
class InputField : public Selectable {
 public:
  std::string TypeName() const override { return "InputField"; }

  /// Usually on child objects, which others may destroy: weak references (null once gone).
  ComponentRef<Text> textComponent;
  ComponentRef<Graphic> placeholder;
  /// Characters (code points) at most; 0 is no limit.
  int characterLimit = 0;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Sets the text without calling onValueChanged.
  void SetTextWithoutNotify(std::string t);
  void SetText(std::string t);

  bool isFocused() const { return focused_; }
  /// Gives the field the input focus (opens the on-screen keyboard on a phone).
  void ActivateInputField();
  /// Takes the focus away and calls onEndEdit.
  void DeactivateInputField();
  /// True while any field has the focus: the platform keeps system text input on meanwhile.
  static bool AnyFocused() { return focusedCount_ > 0; }

  void OnPointerClick(Vector2 screen) override;
  void OnDeselect() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Refresh();
  std::string text_;
  bool focused_ = false;
  float blink_ = 0.0f;
  ComponentRef<Image> caret_;  // on a child made here; made again if someone destroys it
  static inline int focusedCount_ = 0;
};

}  // namespace engine
