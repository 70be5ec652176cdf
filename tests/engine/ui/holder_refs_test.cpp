// Interface controls that point at other objects' components (a field's text and placeholder,
// a control's tinted graphic, the caret a field makes): once someone destroys that object, the
// control goes on without it and never reads freed memory.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class HolderRefs : public ::testing::Test {
 public:
  void SetUp() override {
    Screen::Set(1080, 1920);
    GameObject* c = world.Create("Canvas");
    c->AddComponent<RectTransform>();
    canvas = c->AddComponent<Canvas>();
    MakeField();
  }
  // A field with its text and placeholder on child objects, as a layout is built.
  void MakeField() {
    GameObject* f = Child("Field", &canvas->transform());
    f->AddComponent<Image>();
    field = f->AddComponent<InputField>();
    text = Child("Text", &f->transform())->AddComponent<Text>();
    placeholder = Child("Placeholder", &f->transform())->AddComponent<Text>();
    field->textComponent = text;
    field->placeholder = placeholder;
  }
  GameObject* Child(const char* name, Transform* parent) {
    GameObject* g = world.Create(name);
    g->transform().SetParent(parent, false);
    g->AddComponent<RectTransform>()->StretchToParent();
    return g;
  }
  void Frame() { world.Frame(1.0 / 60.0); }

  World world;
  Canvas* canvas = nullptr;
  InputField* field = nullptr;
  Text* text = nullptr;
  Text* placeholder = nullptr;
};

TEST_F(HolderRefs, AFieldWhosePartsWereDestroyedKeepsItsTextAndShowsWhatIsLeft) {
  struct Case {
    const char* name;
    std::function<GameObject*(HolderRefs&)> victim;
    bool textShown;  // the text component is still there to show the text
  };
  const Case cases[] = {
      {"text", [](HolderRefs& t) { return &t.text->gameObject(); }, false},
      {"placeholder", [](HolderRefs& t) { return &t.placeholder->gameObject(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeField();
    field->SetText("before");
    GameObject::Destroy(c.victim(*this));
    // From the Destroy call on, not only once the memory is gone.
    EXPECT_EQ(c.textShown, static_cast<bool>(field->textComponent));
    EXPECT_EQ(!c.textShown, static_cast<bool>(field->placeholder));
    Frame();  // the memory goes here
    field->SetText("after");
    field->ActivateInputField();
    Input::BeginFrame();
    Input::AddText("!");
    Frame();
    EXPECT_EQ(field->text(), "after!");
    if (c.textShown) {
      EXPECT_EQ(text->text(), "after!");
    }
  }
}

TEST_F(HolderRefs, AFieldMakesItsCaretAgainWhenSomeoneDestroyedIt) {
  field->ActivateInputField();
  Frame();
  GameObject* caret = text->transform().childCount() > 0 ? &text->transform().GetChild(0)->gameObject() : nullptr;
  ASSERT_NE(caret, nullptr);
  GameObject::Destroy(caret);
  Frame();
  Input::BeginFrame();
  Input::AddText("a");
  Frame();
  EXPECT_EQ(field->text(), "a");
  ASSERT_EQ(text->transform().childCount(), 1);
  EXPECT_EQ(text->transform().GetChild(0)->gameObject().name(), "Caret");
}

TEST_F(HolderRefs, AControlWhoseTintedGraphicWasDestroyedStillPresses) {
  GameObject* b = Child("Button", &canvas->transform());
  b->AddComponent<Image>();
  auto* button = b->AddComponent<Button>();
  GameObject* art = Child("Art", &b->transform());
  button->targetGraphic = art->AddComponent<Image>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  GameObject::Destroy(art);
  EXPECT_FALSE(button->targetGraphic);
  Frame();
  Input::BeginFrame();
  Input::PointerDown(0, {540, 960});
  Frame();
  EXPECT_EQ(button->state(), Selectable::State::Pressed);
  Input::BeginFrame();
  Input::PointerUp(0, {540, 960});
  Frame();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
