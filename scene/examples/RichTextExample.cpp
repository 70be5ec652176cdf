/*
 * Shows one Text whose tags override its base style, then tests it both on screen and in its
 * layout. AddProbes and Facts reach the text through text_, so Build has to run first. With an
 * empty reference AddProbes adds nothing, while Facts returns a failing entry, so the loss is
 * reported.
 */
#include "scene/examples/RichTextExample.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/examples/ExampleKit.h"
#include "scene/examples/ProbeSheet.h"

using namespace engine;
using namespace example_kit;

void RichTextExample::Build(World& w) {
  Camera* cam = LookAt(w, {0, 0, -10}, {0, 0, 0});
  cam->clearFlags = Camera::ClearFlags::SolidColor;
  cam->backgroundColor = Color::Hex(0xF4F4F4);
  camera_ = cam;
  Transform& ui = MakeCanvas(w);
  RectTransform* panel = UiNode(w, "Panel", &ui, {0.5f, 0.5f}, {0, 0}, {940, 720});
  auto* back = panel->gameObject().AddComponent<Image>();
  back->SetShape(UiShape::RoundedPanel);
  back->SetColor(Color(0.05f, 0.07f, 0.2f, 1));
  RectTransform* label = UiNode(w, "Text", &panel->transform(), {0.5f, 0.5f}, {0, 0}, {860, 640});
  auto* text = label->gameObject().AddComponent<Text>();
  // The two words carry their own colours; 500 has no colour tag and takes the yellow set below,
  // while its size tag replaces the fontSize of 110 with 200.
  text->SetText("<color=#FF3B4E>红色</color> <color=#2BD36B>GREEN</color>\n<size=200>500</size>");
  text->fontSize = 110;
  text->bold = true;
  text->SetColor(Color::Hex(0xFFD23F));
  text_ = text;
}

void RichTextExample::AddProbes(ProbeSheet& sheet) const {
  const Text* text = text_.Get();
  if (!text) return;
  const Rect r = text->rectTransform().ScreenRect();
  // The first line (top third) holds the red and the green words; the big line the base colour.
  const Rect top{r.x, r.y + r.height * 2 / 3, r.width, r.height / 3};
  const Rect bottom{r.x, r.y, r.width, r.height / 2};
  sheet.Region("red words", top, "red", 0.01f);
  sheet.Region("green words", top, "green", 0.01f);
  sheet.Region("large line", bottom, "yellow", 0.05f);
  // The panel's margin, left of the text (a tenth of the window's width is 54 reference units).
  const float margin = 0.5f * (940.0f - 860.0f) * r.width / 860.0f;
  // At a text width of 860 the margin is 40: the probe starts 30 left of the text and is 20 wide,
  // so it stays 10 clear of both the text and the panel's edge.
  sheet.Region("panel", {r.x - margin * 0.75f, r.center().y - 5, margin * 0.5f, 10}, "dark", 0.9f);
}

std::vector<std::pair<std::string, bool>> RichTextExample::Facts() const {
  Text* text = text_.Get();
  if (!text) return {{"the text exists", false}};
  const TextLayoutResult& layout = text->Layout();
  // The glyphs number 2 + 5 + 3 = 10, and 11 leaves room for the space; one opening colour tag
  // shown as text would add 15 more.
  return {{"two lines laid out", layout.lineCount() == 2},
          {"the tags are not shown as text", layout.quads.size() <= 11}};
}
