/*
 * Edits a single text value from typed input and mirrors it into a Text, a placeholder and a
 * blinking caret. A click gives focus; while focused, Update applies the typed characters through
 * SetText, which enforces the limit and notifies, and Refresh then redraws the widgets. A newline,
 * deselection or a direct call ends the edit. The static focus count is shared by all fields, so
 * it must change exactly where focused_ changes.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/render/text/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// The limit counts code points, not bytes, so an accented letter stored in two bytes uses up one
// place and is never cut in half.
void InputField::SetTextWithoutNotify(std::string t) {
  if (characterLimit > 0) {
    std::u32string cps = DecodeUtf8(t);
    if (static_cast<int>(cps.size()) > characterLimit) {
      std::string cut;
      for (int i = 0; i < characterLimit; ++i) AppendUtf8(cut, cps[static_cast<std::size_t>(i)]);
      t = cut;
    }
  }
  text_ = std::move(t);
  Refresh();
}

// Compares after the limit is applied: with a limit of 3 and "abc" held, setting "abcd" stores
// "abc" again and calls nothing.
void InputField::SetText(std::string t) {
  std::string before = text_;
  SetTextWithoutNotify(std::move(t));
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_) return;
  // Set before the selection changes, so a nested call returns at the check above and the count
  // rises only once.
  focused_ = true;
  ++focusedCount_;
  blink_ = 0.0f;
  world().GetSystem<EventSystem>().SetSelectedGameObject(&gameObject());
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  --focusedCount_;
  Refresh();
  // Called last, so a listener already sees the field unfocused.
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(Vector2) {
  if (interactable()) ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

// Losing focus this way gives back the count, keeping AnyFocused() right, but does not call
// onEndEdit.
void InputField::OnDisable() {
  if (focused_) {
    focused_ = false;
    --focusedCount_;
  }
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focused_) return;
  blink_ += Time::unscaledDeltaTime();
  const std::string& typed = Input::inputString();
  if (!typed.empty()) {
    // Edits go to a copy and are stored once, so a frame with several keys calls onValueChanged at
    // most once.
    std::string t = text_;
    bool ended = false;
    for (char32_t cp : DecodeUtf8(typed)) {
      if (cp == U'\b') {
        t = DropLastCodePoint(t);
      } else if (cp == U'\n' || cp == U'\r') {
        ended = true;
        // Characters after the newline in the same frame are dropped.
        break;
      } else if (cp >= 0x20) {
        // Skips rather than stops, since a later "\b" or newline must still work in a full field.
        if (characterLimit > 0 && static_cast<int>(DecodeUtf8(t).size()) >= characterLimit) continue;
        AppendUtf8(t, cp);
      }
    }
    blink_ = 0.0f;
    SetText(std::move(t));
    if (ended) {
      world().GetSystem<EventSystem>().SetSelectedGameObject(nullptr);
      // Does nothing if clearing the selection has already deactivated the field, so onEndEdit is
      // not called twice.
      DeactivateInputField();
    }
  }
  Refresh();
}

void InputField::Refresh() {
  // Each reference is read once: a destroyed text or placeholder is simply no longer shown.
  Text* text = textComponent.Get();
  if (text) {
    // What the player typed is shown as typed: tags in it are text, not markup.
    text->richText = false;
    text->SetText(text_);
  }
  if (Graphic* p = placeholder.Get()) p->gameObject().SetActive(text_.empty() && !focused_);
  if (!text) return;
  if (!caret_) {
    GameObject* go = world().Create("Caret");
    go->transform().SetParent(&text->transform(), false);
    Image* caret = go->AddComponent<Image>();
    caret->raycastTarget = false;
    caret_ = caret;
  }
  // Half a second on, half off: at 0.3 s the product truncates to 0 (shown), at 0.6 s to 1
  // (hidden). Typing resets blink_, so the caret shows at once.
  bool show = focused_ && static_cast<int>(blink_ * 2.0f) % 2 == 0;
  caret_->gameObject().SetActive(show);
  if (!show) return;
  // The caret stands after the last line's end, as tall as the font size.
  const TextLayoutResult& layout = text->Layout();
  Rect r = text->rectTransform().rect();
  float lineW = layout.lineWidths.empty() ? 0.0f : layout.lineWidths.back();
  int col = static_cast<int>(text->alignment) % 3;
  float x = r.x + (col == 0 ? lineW : col == 1 ? (r.width + lineW) * 0.5f : r.width);
  if (text_.empty()) x = r.x + (col == 0 ? 0.0f : col == 1 ? r.width * 0.5f : r.width);
  RectTransform& crt = caret_->rectTransform();
  crt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  crt.SetSizeDelta({4.0f, text->fontSize * 1.1f});
  // Both anchors sit at the text's centre, so x is made relative to that centre.
  crt.SetAnchoredPosition({x + 4.0f - r.center().x, 0.0f});
  caret_->SetColor(text->color());
}

}  // namespace engine
