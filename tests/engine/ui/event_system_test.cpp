/*
 * Drives UI hit testing and control handling from start to end: a test places elements on a
 * canvas, feeds pointer or text events into the static Input, steps the World one frame and checks
 * the outcome. Input::BeginFrame comes before the new events and world.Frame after them, since the
 * controls react during the frame. Raycasts and the opaque-area query are called directly on the
 * EventSystem and need no frame. The World owns the objects, so the raw pointers held by the
 * fixture and the tests are good only while it lives.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A 1080 x 1920 screen (scale 1) with a full-screen canvas.
class EventSystemTest : public ::testing::Test {
 protected:
  // Screen is static state shared with other fixtures, so the size is set here for every test. It
  // comes before the canvas is made, and scale 1 lets the tests write screen points and canvas
  // units as the same numbers.
  void SetUp() override {
    Screen::Set(1080, 1920);
    GameObject* c = world.Create("Canvas");
    c->AddComponent<RectTransform>();
    canvas = c->AddComponent<Canvas>();
    events = &world.GetSystem<EventSystem>();
  }
  // Both anchors sit on the parent's bottom-left corner, so the position counts from that corner
  // and the size delta is the full size. Directly under the canvas this makes the centre a screen
  // point; under another element it is an offset from that element's corner.
  Image* Box(const char* name, Transform* parent, Vector2 centre, Vector2 size) {
    GameObject* g = world.Create(name);
    g->transform().SetParent(parent, false);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta(size);
    return g->AddComponent<Image>();
  }
  // Pointer 0 stays down after this returns, so a click needs a Release in a later frame.
  void Press(Vector2 p) {
    Input::BeginFrame();
    Input::PointerDown(0, p);
    world.Frame(1.0 / 60.0);
  }
  void Release(Vector2 p) {
    Input::BeginFrame();
    Input::PointerUp(0, p);
    world.Frame(1.0 / 60.0);
  }
  void Hover(Vector2 p) {
    Input::BeginFrame();
    Input::PointerMove(0, p);
    world.Frame(1.0 / 60.0);
  }
  World world;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
};

TEST_F(EventSystemTest, PointerOverAnElementHitsAndBesideItMisses) {
  Box("Panel", &canvas->transform(), {540, 960}, {400, 200});
  // The panel spans x 340 to 740 and y 860 to 1060. The hits lie one unit inside two opposite
  // corners, the near misses one unit outside the left and top edges.
  struct Probe {
    Vector2 at;
    bool over;
  } probes[] = {{{540, 960}, true},  {{341, 861}, true},   {{739, 1059}, true},
                {{339, 960}, false}, {{540, 1061}, false}, {{10, 10}, false}};
  for (const Probe& p : probes) {
    Hover(p.at);
    EXPECT_EQ(events->IsPointerOverGameObject(), p.over) << p.at.x << "," << p.at.y;
  }
}

TEST_F(EventSystemTest, HitsSkipWhatCannotBeHit) {
  Image* panel = Box("Panel", &canvas->transform(), {540, 960}, {400, 200});
  Vector2 centre{540, 960};
  // Each switch is put back before the next is thrown, so every null result has a single cause.
  // The last check shows that the panel can be hit again.
  panel->raycastTarget = false;
  EXPECT_EQ(events->Raycast(centre), nullptr);
  panel->raycastTarget = true;
  panel->gameObject().SetActive(false);
  EXPECT_EQ(events->Raycast(centre), nullptr);
  panel->gameObject().SetActive(true);
  canvas->gameObject().SetActive(false);
  EXPECT_EQ(events->Raycast(centre), nullptr);
  canvas->gameObject().SetActive(true);
  EXPECT_EQ(events->Raycast(centre), &panel->gameObject());
}

TEST_F(EventSystemTest, TheTopmostElementIsTheLastDrawn) {
  Image* back = Box("Back", &canvas->transform(), {540, 960}, {400, 400});
  Image* front = Box("Front", &canvas->transform(), {540, 960}, {100, 100});
  // Its centre is Back's bottom-left corner, (340, 760), so it covers only 315 to 365 by 735 to
  // 785 and the ray at (540, 960) passes it by. That is why two hits are expected, not three.
  Image* child = Box("Child", &back->transform(), {0, 0}, {50, 50});  // drawn after Back, before Front
  (void)child;
  auto hits = events->RaycastAll({540, 960});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], front);
  EXPECT_EQ(hits[1], back);
  // Moving Front to the first place among its siblings makes it drawn before Back, so the order of
  // hits follows the siblings and not the order of creation.
  front->transform().SetAsFirstSibling();
  EXPECT_EQ(events->RaycastAll({540, 960})[0], back);
}

TEST_F(EventSystemTest, TouchesAreCheckedEachByTheirOwnPosition) {
  Box("Panel", &canvas->transform(), {200, 200}, {100, 100});
  // No frame is run here: the queries answer from the current touches. The panel spans 150 to 250
  // both ways, so touch 3 is over it and touch 4 is not; id 7 never went down and counts as over
  // nothing.
  Input::BeginFrame();
  Input::PointerDown(3, {200, 200});
  Input::PointerDown(4, {900, 900});
  EXPECT_TRUE(events->IsPointerOverGameObject(3));
  EXPECT_FALSE(events->IsPointerOverGameObject(4));
  EXPECT_FALSE(events->IsPointerOverGameObject(7));
  EXPECT_TRUE(events->IsAnyPointerOverGameObject());
}

TEST_F(EventSystemTest, AButtonClicksWhenPressedAndReleasedOverIt) {
  Image* img = Box("Button", &canvas->transform(), {540, 400}, {300, 120});
  auto* button = img->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Press({540, 400});
  EXPECT_EQ(button->state(), Selectable::State::Pressed);
  EXPECT_EQ(events->currentSelectedGameObject(), &img->gameObject());
  // The button spans 390 to 690 by 340 to 460, so a release 20 units away from the press is still
  // over it and counts as a click.
  Release({560, 410});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->state(), Selectable::State::Normal);

  // Released elsewhere: no click.
  Press({540, 400});
  Release({100, 1500});
  EXPECT_EQ(clicks, 1);

  // Not interactable: no click, and it looks disabled.
  button->SetInteractable(false);
  // The tint changes within SetInteractable itself, with no frame in between.
  EXPECT_EQ(img->stateTint(), button->disabledColor);
  Press({540, 400});
  Release({540, 400});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ATextInsideAButtonDoesNotStealItsClick) {
  Image* img = Box("Button", &canvas->transform(), {540, 400}, {300, 120});
  auto* button = img->gameObject().AddComponent<Button>();
  GameObject* label = world.Create("Label");
  label->transform().SetParent(&img->transform(), false);
  // Stretched over the whole button, the label lies under the press point as well.
  label->AddComponent<RectTransform>()->StretchToParent();
  auto* text = label->AddComponent<Text>();
  text->SetText("开始");
  text->raycastTarget = true;  // even when it is hit, the press goes to the button above it
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Press({540, 400});
  Release({540, 400});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ATextFieldTakesTypedTextWhileFocused) {
  Image* img = Box("Field", &canvas->transform(), {540, 700}, {600, 100});
  auto* field = img->gameObject().AddComponent<InputField>();
  GameObject* label = world.Create("Text");
  label->transform().SetParent(&img->transform(), false);
  label->AddComponent<RectTransform>()->StretchToParent();
  field->textComponent = label->AddComponent<Text>();
  // The limit counts characters, not bytes: the text expected below is five characters but nine
  // bytes in UTF-8.
  field->characterLimit = 5;
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

  Input::BeginFrame();
  Input::AddText("lost");  // typed before the field had the focus
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(field->text(), "");

  // The press gives the field the focus; the earlier text was dropped, not kept for this moment.
  Press({540, 700});
  Release({540, 700});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(InputField::AnyFocused());
  Input::BeginFrame();
  // Characters are handled in order: the first four make 队名ab, the backspace leaves three, c and d
  // fill the limit of five, and e no longer fits.
  Input::AddText("队名ab\bcde");
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(field->text(), "队名acd");  // backspace took "b"; the limit of 5 cut "e"
  EXPECT_EQ(field->textComponent->text(), "队名acd");
  Input::BeginFrame();
  // A newline ends editing instead of entering the text, and onEndEdit fires once with the final
  // value.
  Input::AddText("\n");
  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(field->isFocused());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], "队名acd");
  EXPECT_FALSE(changes.empty());

  // Clicking elsewhere also ends editing.
  Press({540, 700});
  Release({540, 700});
  // The press alone takes the focus away; no release is needed for the second onEndEdit.
  Press({100, 100});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(EventSystemTest, AnElementScaledToNothingIsNotHit) {
  // A panel hidden by scaling it to zero (as pop-up panels are closed) must not catch presses
  // meant for what is behind it, wherever on the screen they land.
  Image* back = Box("Back", &canvas->transform(), {540, 960}, {1080, 1920});
  // Made after Back under the same parent, the popup is drawn on top and would win every raycast
  // at its normal size.
  GameObject* p = world.Create("Popup");
  p->transform().SetParent(&canvas->transform(), false);
  p->AddComponent<RectTransform>()->StretchToParent();
  p->AddComponent<Image>();
  // A zero on one axis is enough to flatten the rectangle to a line with no area, so each axis is
  // tried alone as well as both together.
  struct Case {
    Vector3 scale;
  } cases[] = {{{0, 0, 0}}, {{0, 1, 1}}, {{1, 0, 1}}};
  for (const Case& c : cases) {
    p->transform().SetLocalScale(c.scale);
    for (Vector2 at : {Vector2{100, 100}, Vector2{540, 960}, Vector2{1000, 1800}})
      EXPECT_EQ(events->Raycast(at), &back->gameObject())
          << c.scale.x << "," << c.scale.y << " at " << at.x << "," << at.y;
  }
  // Back at full scale the popup takes the hit, which shows that only the scale had let the rays
  // through.
  p->transform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(events->Raycast({100, 100}), p);
}

TEST_F(EventSystemTest, ATextFieldShowsTagsAsTyped) {
  // A typed name is the player's own text, not markup: "<size=300>" must not blow the field up
  // and "<b>" must not vanish from what is shown.
  Image* img = Box("Field", &canvas->transform(), {540, 700}, {900, 100});
  auto* field = img->gameObject().AddComponent<InputField>();
  GameObject* label = world.Create("Text");
  label->transform().SetParent(&img->transform(), false);
  label->AddComponent<RectTransform>()->StretchToParent();
  field->textComponent = label->AddComponent<Text>();
  // Gives the field the focus without a press, so the text of the next frame is accepted.
  field->ActivateInputField();
  Input::BeginFrame();
  Input::AddText("<size=300><b>队</b>");
  world.Frame(1.0 / 60.0);
  ASSERT_EQ(field->text(), "<size=300><b>队</b>");
  const TextLayoutResult& shown = field->textComponent->Layout();
  // The opening size tag has 10 characters, the bold tag 3, the name 1 and the closing tag 4,
  // which makes 18 quads.
  EXPECT_EQ(shown.quads.size(), 18u);  // every typed character, none taken as a tag
  EXPECT_LT(shown.height, field->textComponent->fontSize * 2.0f);
}

// The renderer skips the scene only behind what the interface paints fully opaque: an element
// at full alpha, not turned, in the window pixels it covers whole (a 1080 x 1920 screen: canvas
// units are pixels).
TEST_F(EventSystemTest, TheInterfaceNamesThePixelsItPaintsOpaque) {
  struct Case {
    const char* name;
    Color color;
    float turn;  // degrees about the screen's normal
    Vector2 centre, size;
    // Edges are rounded inwards to whole pixels. The first case spans x 440.5 to 640.5 and y 909.5
    // to 1010.5, which leaves 441 to 640 and 910 to 1010, or 199 by 100. A quarter turn swaps the
    // sides: 200 by 100 about (540, 960) covers x 490 to 590 and y 860 to 1060.
    std::vector<PixelRect> expected;
  } cases[] = {
      {"opaque", Color(0.2f, 0.8f, 0.3f), 0, {540.5f, 960}, {200, 101}, {{441, 910, 199, 100}}},
      {"translucent", Color(1, 1, 1, 0.95f), 0, {540, 960}, {200, 100}, {}},
      {"turned", Color::white(), 10, {540, 960}, {200, 100}, {}},
      {"turned upside down", Color::white(), 180, {540, 960}, {200, 100}, {{440, 910, 200, 100}}},
      {"turned a quarter", Color::white(), 90, {540, 960}, {200, 100}, {{490, 860, 100, 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* image = Box(c.name, &canvas->transform(), c.centre, c.size);
    image->SetColor(c.color);
    image->transform().SetLocalEulerAngles({0, 0, c.turn});
    InterfaceList list;
    events->FillInterface(list);
    EXPECT_EQ(list.opaque, c.expected);
    EXPECT_FALSE(list.empty());  // drawn all the same
    // Switched off so that the next case's list holds only its own image.
    image->gameObject().SetActive(false);
  }
}

}  // namespace
