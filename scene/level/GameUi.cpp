/*
 * Builds the game's interface as two canvases: the main one with the counters, start screen and
 * in-play pop-ups, and a video canvas drawn above it. The controllers are added to the main canvas
 * first; the helper functions then create the visible parts and store references to them in those
 * controllers, which drive them later. Button presses go back through the static instances of the
 * game and ad managers. At the end the level pill and booster button get their adjustments for
 * special screen shapes, and raw pointers to the main parts are returned.
 */
#include "scene/level/GameUi.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/ResolutionManager.h"
#include "game/ui/CloseFeedbackAnim.h"
#include "game/ui/FeedbackManager.h"
#include "game/ui/UICollectableController.h"
#include "game/ui/UIController.h"
#include "game/ui/UIManager.h"
#include "scene/level/PopOnShow.h"
#include "scene/level/RoadMapStrip.h"
#include "scene/level/StartScreenView.h"
#include "scene/level/UiKit.h"
#include "sdk/services/AdManager.h"

using engine::Color;
using engine::GameObject;
using engine::UiShape;
using engine::Vector2;
using namespace ui_kit;

namespace {

// Dark ink for text on the light cards, also used as the outline of the white tap hint.
const Color kInk = Color::Hex(0x1B2A55);
const Color kCard{0.08f, 0.12f, 0.3f, 0.6f};

// Makes an empty node that fills its parent. The zero size is only a start value; after the
// stretch, children anchored to a corner or edge follow the real screen edges.
GameObject* Group(engine::World& w, const char* name, engine::Transform* parent) {
  engine::RectTransform* rt = Node(w, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rt->StretchToParent();
  return &rt->gameObject();
}

// Both counters hang under one object, so the manager can address them together through
// coinParent. Gold is anchored to the top left corner and diamonds to the top right, which keeps
// them at the edges at any width.
void Counters(engine::World& w, engine::Transform* ui, UIManager& m) {
  GameObject* coins = Group(w, "Counters", ui);
  m.coinParent = engine::ObjectRef(*coins);
  engine::Image* gold = Panel(w, "GoldCounter", &coins->transform(), {0, 1}, {230, -110}, {380, 110}, kCard);
  Panel(w, "GoldIcon", &gold->transform(), {0, 0.5f}, {40, 0}, {120, 120}, Color::white(), UiShape::GoldCoin);
  engine::Text* goldText = Label(w, "Gold", &gold->transform(), "0", 62, Color::white());
  // Moves the label's left edge in by 70 units, so the number keeps clear of the icon.
  goldText->rectTransform().SetOffsetMin({70, 0});
  m.likeText = goldText;
  engine::Image* gems = Panel(w, "DiamondCounter", &coins->transform(), {1, 1}, {-200, -110}, {320, 110}, kCard);
  Panel(w, "DiamondIcon", &gems->transform(), {0, 0.5f}, {40, 0}, {116, 116}, Color::white(), UiShape::Diamond);
  engine::Text* gemText = Label(w, "Diamonds", &gems->transform(), "0", 62, Color::white());
  gemText->rectTransform().SetOffsetMin({70, 0});
  m.keyText = gemText;
}

// Carries the start screen's pieces from StartScreen to BuildGameUi, which passes them to the
// controllers and the result. The pointers own nothing; the world does.
struct StartParts {
  GameObject* screen;
  GameObject* tutorial;
  engine::Text* level;
  engine::Text* match;
  GameObject* roadMap;
};

// Creates the pieces with starting texts only. The level and match labels are filled later through
// StartScreenView, which BuildGameUi connects to them.
StartParts StartScreen(engine::World& w, engine::Transform* ui) {
  StartParts s{};
  s.screen = Group(w, "StartScreen", ui);
  engine::Transform* root = &s.screen->transform();
  engine::Image* pill = Panel(w, "LevelPill", root, {0.5f, 1}, {0, -300}, {420, 120}, Color(1, 1, 1, 0.94f));
  pill->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0, 0, 0.2f, 0.25f);
  s.level = Label(w, "LevelText", &pill->transform(), "关卡 1", 66, kInk);
  engine::RectTransform* matchNode = Node(w, "Match", root, {0.5f, 1}, {0, -410}, {600, 90});
  s.match = Label(w, "MatchText", &matchNode->transform(), "", 60, Color::Hex(0xFFC21A));
  Outline(*s.match, Color(0.45f, 0.22f, 0.0f, 0.9f));

  // The road-map strip: ten dots for the block of ten levels.
  engine::RectTransform* strip = Node(w, "LevelRoadMap", root, {0.5f, 1}, {0, -520}, {760, 80});
  s.roadMap = &strip->gameObject();
  Panel(w, "StripBack", &strip->transform(), {0.5f, 0.5f}, {0, 0}, {780, 86}, Color(0.08f, 0.12f, 0.3f, 0.45f));
  auto* roadMap = s.roadMap->AddComponent<RoadMapStrip>();
  // Dots are added left to right, so an index in the list is also a place in the block. Steps of
  // 75 from -337.5 put dot 9 at 337.5, which centres the row; another count needs another start
  // value.
  for (int i = 0; i < 10; ++i) {
    engine::Image* dot = Panel(w, "Dot" + std::to_string(i), &strip->transform(), {0.5f, 0.5f},
                               {-337.5f + 75.0f * static_cast<float>(i), 0}, {46, 46}, Color::white(), UiShape::Circle);
    roadMap->dots.emplace_back(dot);
  }

  // The hint: a pulsing hand circle over "TAP TO PLAY".
  engine::RectTransform* hint = Node(w, "TapToPlay", root, {0.5f, 0}, {0, 400}, {700, 300});
  // The whole hint, circles and text together, is what callers get as the tutorial object.
  s.tutorial = &hint->gameObject();
  Panel(w, "Finger", &hint->transform(), {0.5f, 1}, {0, -70}, {100, 100}, Color(1, 1, 1, 0.85f), UiShape::Circle);
  Panel(w, "FingerRing", &hint->transform(), {0.5f, 1}, {0, -70}, {150, 150}, Color(1, 1, 1, 0.6f), UiShape::Ring);
  engine::Text* tap = Label(w, "TapText", &hint->transform(), "TAP TO PLAY", 80, Color::white());
  // Lowers the top edge of the text by 150 units, leaving the upper part of the hint to the finger
  // circles.
  tap->rectTransform().SetOffsetMax({0, -150});
  Outline(*tap, kInk, 4.0f);
  return s;
}

GameObject* BoosterButton(engine::World& w, engine::Transform* ui, UIManager& m) {
  // The final true marks a panel that takes touches. Only this button, the video overlay and the
  // close button have it; the other panels are just drawn.
  engine::Image* button =
      Panel(w, "BoosterButton", ui, {0.5f, 0}, {0, 150}, {520, 190}, Color::Hex(0xFFB020), UiShape::RoundedPanel, true);
  auto* shadow = button->gameObject().AddComponent<engine::Shadow>();
  shadow->effectColor = Color::Hex(0xB86E00);
  shadow->effectDistance = {0, -12};
  Panel(w, "VideoIcon", &button->transform(), {0, 0.5f}, {80, 0}, {110, 110}, Color::white(), UiShape::PlayVideo);
  // The first caption comes from the manager's own formatting function, so its wording is kept in
  // one place.
  engine::Text* caption = Label(w, "BoosterText", &button->transform(), UIManager::BoosterText(2), 44, Color::white());
  caption->rectTransform().SetOffsetMin({120, 0});
  caption->lineSpacing = 0.7f;
  Outline(*caption, Color(0.5f, 0.28f, 0.0f, 0.8f));
  m.boosterButtonText = caption;
  m.boosterButton = engine::ObjectRef(button->gameObject());
  // The listener captures nothing and looks the manager up at each press, so a press with no
  // manager alive does nothing.
  button->gameObject().AddComponent<engine::Button>()->onClick.AddListener([] {
    if (GameManager::instance) GameManager::instance->OnBoosterButtonDown();
  });
  return &button->gameObject();
}

// Creates the parts seen during a run and hands each to the controller that drives it: captions to
// the feedback manager, power pop-ups to the collectable controller, the question panel and final
// banner to the UI manager.
void PlayHud(engine::World& w, engine::Transform* ui, UIManager& m, UICollectableController& pops,
             FeedbackManager& feedback) {
  // Feedback caption: shown by the manager, popped and hidden by its own animation.
  engine::RectTransform* fb = Node(w, "Feedback", ui, {0.5f, 0.5f}, {0, 420}, {900, 160});
  engine::Text* caption = Label(w, "FeedbackText", &fb->transform(), "", 96, Color(0, 1, 0, 1));
  Outline(*caption, Color(0, 0, 0, 0.7f), 4.0f);
  caption->gameObject().AddComponent<CloseFeedbackAnim>();
  caption->gameObject().AddComponent<PopOnShow>();
  feedback.feedbackText = caption;
  feedback.positiveTexts = {"太棒了!", "完美!", "好球!", "GREAT!"};
  feedback.negativeTexts = {"哎呀!", "小心!", "OOPS!"};
  feedback.posterizeTexts = {"暴扣!", "POSTERIZED!", "隔扣!"};
  feedback.feverTexts = {"火力全开!", "FEVER!"};
  feedback.endgameTexts = {"OLEY!", "漂亮!", "过人!"};

  // Power pop-ups: a symbol and a sum rising on each side.
  auto side = [&](const char* name, Vector2 pos, Color color, engine::ComponentRef<engine::Text>& text,
                  engine::ComponentRef<engine::Image>& image) {
    engine::RectTransform* group = Node(w, name, ui, {0.5f, 0.5f}, pos, {260, 120});
    engine::Image* icon =
        Panel(w, "Symbol", &group->transform(), {0, 0.5f}, {50, 0}, {90, 90}, Color::Hex(0xFF8A1F), UiShape::Circle);
    engine::Text* t = Label(w, "Amount", &group->transform(), "", 72, color);
    t->rectTransform().SetOffsetMin({90, 0});
    Outline(*t, Color(0, 0, 0, 0.6f));
    // Both parameters are references to the controller's own fields, so these assignments are what
    // connect the pop-up to it.
    text = t;
    image = icon;
  };
  side("Gain", {240, 120}, Color::Hex(0x3BFF7A), pops.addedText, pops.addedImg);
  side("Loss", {-240, 120}, Color::Hex(0xFF4D5E), pops.removedText, pops.removedImg);
  // The start points repeat the positions given to the two side calls above, so change them
  // together. Each end point is 180 units higher at the same x, which makes the rise vertical.
  pops.addStartPos = {240, 120, 0};
  pops.addEndPos = {240, 300, 0};
  pops.removeStartPos = {-240, 120, 0};
  pops.removeEndPos = {-240, 300, 0};

  // The quiz gates' question panel, scaled to zero while closed.
  engine::Image* question = Panel(w, "QuestionPanel", ui, {0.5f, 1}, {0, -380}, {900, 200}, Color(1, 1, 1, 0.95f));
  question->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0, 0, 0.2f, 0.3f);
  engine::Text* q = Label(w, "Question", &question->transform(), "", 56, kInk);
  // On a label stretched over its panel, a negative size delta is a margin: 20 units left and
  // right, 10 above and below. The 900 by 200 panel leaves 860 by 180 for the question.
  q->rectTransform().SetSizeDelta({-40, -20});
  m.questionHolder = engine::ObjectRef(question->gameObject());
  m.questionTextHolder = q;

  // The final-match banner: pops in at the first touch of a final match, then goes.
  engine::Image* banner = Panel(w, "FinalMatchEffect", ui, {0.5f, 0.5f}, {0, 200}, {860, 220}, Color::Hex(0xFFC21A));
  banner->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0.4f, 0.2f, 0.0f, 0.5f);
  // Here final is an ordinary variable name; C++ gives the word its special meaning only in class
  // and virtual function declarations.
  engine::Text* final = Label(w, "FinalText", &banner->transform(), "决赛 FINAL MATCH", 74, Color::white());
  Outline(*final, Color(0.5f, 0.25f, 0.0f, 0.9f), 4.0f);
  auto* pop = banner->gameObject().AddComponent<PopOnShow>();
  pop->holdSeconds = 2.0f;
  // Hidden until needed. The manager keeps a reference, so it can still reach the banner while it
  // is inactive.
  banner->gameObject().SetActive(false);
  m.FinalMatchEffect = engine::ObjectRef(banner->gameObject());
}

// Builds the video overlay on a canvas of its own and gives the ad manager the canvas, to show and
// hide, and a countdown callback.
void VideoPanel(engine::World& w, KiteSDK::AdManager& ads) {
  GameObject* canvasObj = w.Create("VideoCanvas");
  canvasObj->AddComponent<engine::RectTransform>();
  // Higher than the main canvas's 10, so the overlay is drawn over the counters, start screen and
  // pop-ups.
  canvasObj->AddComponent<engine::Canvas>()->sortingOrder = 50;
  // The overlay swallows every touch while the video plays.
  engine::Image* overlay = Panel(w, "VideoOverlay", &canvasObj->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0},
                                 Color(0.02f, 0.03f, 0.08f, 0.92f), UiShape::Square, true);
  // The panel was created with zero size. Without this stretch it would cover nothing, and touches
  // would reach the buttons beneath.
  overlay->rectTransform().StretchToParent();
  engine::Image* card =
      Panel(w, "VideoCard", &overlay->transform(), {0.5f, 0.5f}, {0, 0}, {860, 560}, Color::Hex(0x24304F));
  Panel(w, "Play", &card->transform(), {0.5f, 0.5f}, {0, 70}, {200, 200}, Color::white(), UiShape::PlayVideo);
  engine::Text* title = Label(w, "Title", &card->transform(), "视频广告", 56, Color::white());
  // Title and countdown share the card's area and are kept apart by alignment: the title hangs 30
  // units below the top edge, the countdown stands 30 above the bottom.
  title->rectTransform().SetOffsetMax({0, -30});
  title->alignment = engine::TextAnchor::UpperCenter;
  engine::Text* countdown = Label(w, "Countdown", &card->transform(), "", 64, Color::Hex(0xFFC21A));
  countdown->rectTransform().SetOffsetMin({0, 30});
  countdown->alignment = engine::TextAnchor::LowerCenter;
  // The callback is stored in the ad manager and outlives this function, so it captures a weak
  // reference. Once the label is gone, Get gives null and the tick is ignored.
  engine::ComponentRef<engine::Text> countdownRef(countdown);
  ads.onCountdown = [countdownRef](int seconds) {
    if (engine::Text* t = countdownRef.Get()) t->SetText(std::to_string(seconds));
  };
  engine::Image* close =
      Panel(w, "Close", &card->transform(), {1, 1}, {-50, -50}, {90, 90}, Color(1, 1, 1, 0.9f), UiShape::Circle, true);
  Label(w, "X", &close->transform(), "X", 54, kInk);
  close->gameObject().AddComponent<engine::Button>()->onClick.AddListener([] {
    if (KiteSDK::AdManager::instance) KiteSDK::AdManager::instance->CloseVideo();
  });
  ads.videoPanel = engine::ObjectRef(*canvasObj);
  // Switching off the canvas object hides the whole overlay at once and stops it from taking
  // touches until it is switched on.
  canvasObj->SetActive(false);
}

}  // namespace

GameUi BuildGameUi(engine::World& w, KiteSDK::AdManager& ads) {
  GameUi out;
  GameObject* canvasObj = w.Create("Canvas");
  canvasObj->AddComponent<engine::RectTransform>();
  canvasObj->AddComponent<engine::Canvas>()->sortingOrder = 10;
  engine::Transform* ui = &canvasObj->transform();
  out.canvas = canvasObj;
  // The controllers must exist before the helpers below run, because those write their new parts
  // straight into them.
  out.uiManager = canvasObj->AddComponent<UIManager>();
  out.uiController = canvasObj->AddComponent<UIController>();
  out.collectables = canvasObj->AddComponent<UICollectableController>();
  out.feedback = canvasObj->AddComponent<FeedbackManager>();
  out.resolution = canvasObj->AddComponent<ResolutionManager>();
  UIManager& m = *out.uiManager;

  Counters(w, ui, m);
  StartParts start = StartScreen(w, ui);
  out.startScreen = start.screen;
  out.tutorial = start.tutorial;
  out.levelText = start.level;
  // The same strip goes to both controllers, so replacing it means updating both references.
  out.uiController->levelRoadMap = engine::ObjectRef(*start.roadMap);
  m.roadMapHolder = engine::ObjectRef(*start.roadMap);
  auto* view = canvasObj->AddComponent<StartScreenView>();
  view->screen = engine::ObjectRef(*start.screen);
  view->levelText = start.level;
  view->matchText = start.match;
  // Parented to the start screen rather than the canvas, so hiding that screen hides the button
  // too.
  out.boosterButton = BoosterButton(w, &start.screen->transform(), m);
  PlayHud(w, ui, m, *out.collectables, *out.feedback);
  VideoPanel(w, ads);

  // Screen classes: a wide tablet screen fits less across, a tall phone has room below its notch.
  ResolutionManager::Item pill;
  // The text's parent is the white pill, so card and text are adjusted as one.
  pill.tra = engine::ObjectRef(start.level->transform().parent()->gameObject());
  // An entry reads as device, whether to scale, the scale, whether to move, and the position. The
  // tablet only shrinks the pill to 0.85, while the tall phone keeps its size and lowers it from
  // -300 to -380.
  pill.cihazs.push_back({ResolutionManager::Device::IPad, true, 0.85f, false, {}});
  pill.cihazs.push_back({ResolutionManager::Device::IphoneX, false, 1.0f, true, {0, -380, 0}});
  out.resolution->items.push_back(pill);
  ResolutionManager::Item booster;
  booster.tra = engine::ObjectRef(*out.boosterButton);
  // Here the tablet entry does both: the button shrinks to 0.85 and drops from 150 to 120 above
  // the bottom edge. The tall phone raises it to 230 at full size.
  booster.cihazs.push_back({ResolutionManager::Device::IPad, true, 0.85f, true, {0, 120, 0}});
  booster.cihazs.push_back({ResolutionManager::Device::IphoneX, false, 1.0f, true, {0, 230, 0}});
  out.resolution->items.push_back(booster);
  return out;
}
