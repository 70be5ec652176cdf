// The splash: a phone game's loading screen, over everything while the first level is built.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/flow/SplashScreenController.h"
#include "scene/level/GameUi.h"
#include "scene/level/SplashBar.h"
#include "scene/level/UiKit.h"

using engine::Color;
using engine::UiShape;
using namespace ui_kit;

// Builds the whole splash under one canvas and returns its controller, which is created last
// because it is wired to the bar and the ball made on the way.
SplashScreenController* BuildSplash(engine::World& w) {
  engine::GameObject* canvasObj = w.Create("SplashCanvas");
  canvasObj->AddComponent<engine::RectTransform>();
  canvasObj->AddComponent<engine::Canvas>()->sortingOrder = 100;
  engine::Transform* ui = &canvasObj->transform();

  // A sky-to-court backdrop in bands, with soft lights.
  const Color bands[] = {Color::Hex(0x1F4FD8), Color::Hex(0x2A62E6), Color::Hex(0x3A77EE), Color::Hex(0x5A8FF0),
                         Color::Hex(0xF39A4A), Color::Hex(0xEE8A3C), Color::Hex(0xE27A30), Color::Hex(0xD46A26)};
  for (int i = 0; i < 8; ++i) {
    engine::Image* band =
        Panel(w, "Band", ui, {0.5f, 1.0f - static_cast<float>(i) / 8.0f}, {0, 0}, {0, 0}, bands[i], UiShape::Square);
    // Each band spans an eighth of the canvas height: for i = 2 the anchors run from 0.625 to
    // 0.75. They replace the single anchor point set by Panel, so the band also stretches to the
    // full width.
    band->rectTransform().SetAnchors({0, 1.0f - static_cast<float>(i + 1) / 8.0f},
                                     {1, 1.0f - static_cast<float>(i) / 8.0f});
    // With stretched anchors this is added to the anchored span: no extra width, and 2 units of
    // extra height so that neighbouring bands overlap instead of leaving a gap.
    band->rectTransform().SetSizeDelta({0, 2});
  }
  Panel(w, "Glow", ui, {0.5f, 0.66f}, {0, 0}, {1300, 1300}, Color(1, 1, 1, 0.22f), UiShape::SoftCircle);
  Panel(w, "GlowLow", ui, {0.15f, 0.2f}, {0, 0}, {700, 700}, Color(1, 0.9f, 0.6f, 0.25f), UiShape::SoftCircle);
  // The court's floor lines across the lower half.
  Panel(w, "CourtLine", ui, {0.5f, 0.5f}, {0, -40}, {1080, 10}, Color(1, 1, 1, 0.55f), UiShape::Square);
  Panel(w, "CenterCircle", ui, {0.5f, 0.5f}, {0, -40}, {520, 520}, Color(1, 1, 1, 0.4f), UiShape::Ring);

  // The logo: a big basketball with its seams.
  engine::Image* ball = Panel(w, "Logo", ui, {0.5f, 0.5f}, {0, 420}, {420, 420}, Color::Hex(0xFF7A1A), UiShape::Circle);
  ball->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0.1f, 0.05f, 0.3f, 0.35f);
  // The rim, seams and shine are children of the ball, so they are placed from its centre and
  // follow it when it moves or scales.
  engine::Transform* b = &ball->transform();
  // Slightly larger than the 420-unit ball, so the ring reaches 2 units past its edge all round.
  Panel(w, "Rim", b, {0.5f, 0.5f}, {0, 0}, {424, 424}, Color::Hex(0x3A1A08), UiShape::Ring);
  Panel(w, "SeamV", b, {0.5f, 0.5f}, {0, 0}, {14, 410}, Color::Hex(0x3A1A08), UiShape::Square);
  Panel(w, "SeamH", b, {0.5f, 0.5f}, {0, 0}, {410, 14}, Color::Hex(0x3A1A08), UiShape::Square);
  Panel(w, "Shine", b, {0.5f, 0.5f}, {-80, 90}, {120, 90}, Color(1, 1, 1, 0.35f), UiShape::SoftCircle);

  // The title art.
  engine::RectTransform* titleNode = Node(w, "Title", ui, {0.5f, 0.5f}, {0, 90}, {1060, 220});
  engine::Text* title = Label(w, "TitleText", &titleNode->transform(), "COURT DASH", 150, Color::white());
  // Keeps the title on one line even if it grows wider than its 1060-unit node.
  title->wrap = false;
  Outline(*title, Color::Hex(0x14235E), 8.0f);
  auto* depth = title->gameObject().AddComponent<engine::Shadow>();
  depth->effectColor = Color::Hex(0xFF7A1A);
  // Straight down by 16 units, so the orange copy shows below the letters as depth.
  depth->effectDistance = {0, -16};
  engine::RectTransform* subNode = Node(w, "Subtitle", ui, {0.5f, 0.5f}, {0, -70}, {900, 110});
  engine::Text* sub = Label(w, "SubtitleText", &subNode->transform(), "篮球冲刺", 84, Color::Hex(0xFFE066));
  Outline(*sub, Color::Hex(0x14235E), 5.0f);

  // The loading bar, its caption and a tip.
  engine::Image* back = Panel(w, "ProgressBack", ui, {0.5f, 0}, {0, 430}, {760, 70}, Color(0.05f, 0.08f, 0.25f, 0.8f));
  engine::Image* fill = Panel(w, "ProgressBar", &back->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0}, Color::Hex(0xFFD23F));
  fill->rectTransform().StretchToParent();
  // Relative to the back once the fill is stretched, so the 760 by 70 back leaves a fill of 746 by
  // 56. The stretch has to come first for the negative size to work as a margin.
  fill->rectTransform().SetSizeDelta({-14, -14});
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  // Starts empty; from then on SplashBar sets the amount from the controller's step and duration.
  fill->SetFillAmount(0.0f);
  engine::RectTransform* loadingNode = Node(w, "Loading", ui, {0.5f, 0}, {0, 520}, {760, 80});
  Label(w, "LoadingText", &loadingNode->transform(), "LOADING...", 52, Color::white());
  engine::Image* tipCard = Panel(w, "TipCard", ui, {0.5f, 0}, {0, 230}, {900, 170}, Color(0.05f, 0.08f, 0.25f, 0.55f));
  Label(w, "Tip", &tipCard->transform(), "小提示: 力量够高才能扣篮!\nTIP: power up before the hoop to dunk it!", 40,
        Color::white());

  auto* splash = canvasObj->AddComponent<SplashScreenController>();
  splash->progressBar = fill;
  splash->progressArka = engine::ObjectRef(back->gameObject());
  splash->logo = ball;
  // SplashBar reaches both the progress values and the bar through this reference, and its Update
  // does nothing without it.
  canvasObj->AddComponent<SplashBar>()->splash = splash;
  return splash;
}
