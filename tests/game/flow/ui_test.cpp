/*
 * Checks interface code inside a FlowWorld: booster captions, a level end with its screens
 * skipped, pop-ups for gained and lost power, and feedback captions. PopWorld and FeedbackWorld
 * add the component under test, build the objects it writes to, wire its public references by
 * hand, then call Init and run frames before a test body starts. The tests call the component
 * directly, let time pass with Frames and read back texts and counters. Game state and DataModel
 * values are static, so they are set without an object.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/FeedbackManager.h"
#include "game/ui/UICollectableController.h"
#include "tests/game/flow/FlowWorld.h"

using KiteSDK::DataModel;

namespace {

TEST(BoosterText, NamesTheStatusTheBoostGives) {
  // Levels 2 and 3 have a caption of their own; 0 and 6 are expected to fall back to the caption
  // of 4 rather than to an empty text.
  const std::pair<int, const char*> cases[] = {{2, "开始\n\n明星"},
                                               {3, "开始\n\n超级明星"},
                                               {4, "开始\n\n名人堂"},
                                               {6, "开始\n\n名人堂"},
                                               {0, "开始\n\n名人堂"}};
  for (auto [level, text] : cases) EXPECT_EQ(UIManager::BoosterText(level), text) << level;
}

TEST(LevelEnd, SkippingTheScreensLoadsTheNextLevelAtOnce) {
  FlowWorld f(6);
  f.Frames(1);
  DataModel::InGameLevel().SetValue(2);
  f.ui->OnLevelEnd(true, 1, false, false);
  // No frame runs after OnLevelEnd, so the load and the return to BeforeStart must be complete
  // when the call returns.
  EXPECT_EQ(f.levels->tmpCurrentLevel, 2);
  EXPECT_EQ(GameManager::gameState, GameStates::BeforeStart);
}

struct PopWorld : FlowWorld {
  UICollectableController* pops = nullptr;
  engine::Text *added = nullptr, *removed = nullptr;
  PopWorld() : FlowWorld(1) {
    engine::GameObject* canvas = world.Create("Pops");
    pops = canvas->AddComponent<UICollectableController>();
    // Takes the text and image references by reference, so one call fills both the test's own
    // pointer and the controller's fields before Init runs.
    auto side = [&](const char* name, engine::Text*& text, engine::ComponentRef<engine::Text>& textRef,
                    engine::ComponentRef<engine::Image>& imageRef) {
      engine::GameObject* group = world.Create(name);
      group->AddComponent<engine::RectTransform>();
      engine::GameObject* label = world.Create("Label");
      label->transform().SetParent(&group->transform(), false);
      label->AddComponent<engine::RectTransform>();
      text = label->AddComponent<engine::Text>();
      engine::GameObject* icon = world.Create("Icon");
      icon->transform().SetParent(&group->transform(), false);
      icon->AddComponent<engine::RectTransform>();
      textRef = text;
      imageRef = icon->AddComponent<engine::Image>();
    };
    side("Gain", added, pops->addedText, pops->addedImg);
    side("Loss", removed, pops->removedText, pops->removedImg);
    pops->Init();
    Frames(1);
  }
};

TEST(PowerPopUps, GainsWhileShownAddUpAndCountOnceTheyEnd) {
  PopWorld f;
  f.pops->UpdateCollectableUI(1);
  EXPECT_EQ(f.added->text(), "+1");
  f.Frames(5);
  f.pops->UpdateCollectableUI(1);
  EXPECT_EQ(f.added->text(), "+2");
  f.pops->UpdateCollectableUI(1);
  EXPECT_EQ(f.added->text(), "+3");
  // The sum is still on show, so nothing is counted yet; 1 + 1 + 1 = 3 arrives in one go at the
  // end.
  EXPECT_EQ(f.pops->GetLikeCount(), 0);
  // Wait plus fade, turned into frames at 60 per second; the extra 10 cover the fraction that the
  // cast cuts off.
  f.Frames(static_cast<int>((f.pops->waitSecBeforeDisappear + f.pops->animTime) * 60.0f) + 10);
  EXPECT_EQ(f.pops->GetLikeCount(), 3);
  EXPECT_FLOAT_EQ(f.added->color().a, 0.0f);
}

TEST(PowerPopUps, ALossShowsItsMinusSignAndEndingAGainClearsTheLossSum) {
  PopWorld f;
  f.pops->UpdateCollectableUI(-3);
  EXPECT_EQ(f.removed->text(), "-3");
  f.Frames(20);
  f.pops->UpdateCollectableUI(2);  // ends after the loss
  f.Frames(static_cast<int>((f.pops->waitSecBeforeDisappear + f.pops->animTime) * 60.0f) + 25);
  // Both sums reached the count: -3 + 2 = -1.
  EXPECT_EQ(f.pops->GetLikeCount(), -1);
  EXPECT_EQ(f.pops->removedAmountTotal, 0);
}

TEST(PowerPopUps, AreNotShownWithTheExtraInterfaceOff) {
  PopWorld f;
  DataModel::IsUIActive().SetValue(0);
  f.pops->UpdateCollectableUI(4);
  EXPECT_EQ(f.added->text(), "");
  // The gain is dropped, not stored: a leftover 4 would turn up in the next pop-up's sum.
  EXPECT_EQ(f.pops->addedAmountTotal, 0);
}

struct FeedbackWorld : FlowWorld {
  FeedbackManager* fb = nullptr;
  engine::Text* caption = nullptr;
  FeedbackWorld() : FlowWorld(1) {
    fb = world.Create("Feedback")->AddComponent<FeedbackManager>();
    engine::GameObject* c = world.Create("Caption");
    c->AddComponent<engine::RectTransform>();
    caption = c->AddComponent<engine::Text>();
    fb->feedbackText = caption;
    // Two texts per list are enough to show whether a call moved on to the next one.
    fb->positiveTexts = {"P0", "P1"};
    fb->endgameTexts = {"E0", "E1"};
    fb->Init();
    Frames(200);  // past the limits that start at creation
    GameManager::gameState = GameStates::Play;
  }
};

TEST(Feedback, RateLimitsKeepACaptionFromFlickering) {
  FeedbackWorld f;
  f.fb->GiveFeedback(FeedbackManager::Feedback::Positive);
  EXPECT_EQ(f.caption->text(), "P0");
  EXPECT_TRUE(f.caption->gameObject().activeSelf());
  f.Frames(60);
  f.fb->GiveFeedback(FeedbackManager::Feedback::Positive);  // one second later: suppressed
  f.fb->GiveFeedback(FeedbackManager::Feedback::Oley);      // within 1.5 s of a positive: suppressed
  EXPECT_EQ(f.caption->text(), "P0");
  EXPECT_EQ(f.fb->positiveSira, 1);
  EXPECT_EQ(f.fb->endgameCounter, 0);
  f.fb->GiveFeedback(FeedbackManager::Feedback::HoopBreak);  // never limited
  EXPECT_EQ(f.caption->text(), "PERFECT FLIGHT");
  f.Frames(200);
  f.fb->GiveFeedback(FeedbackManager::Feedback::Positive);
  // The suppressed call did not use up a text: the second caption shown is P1, the next in the
  // list.
  EXPECT_EQ(f.caption->text(), "P1");
  EXPECT_EQ(f.caption->color().g, 1.0f);
}

TEST(Feedback, OutsidePlayShowsNothingAndChangesNothing) {
  FeedbackWorld f;
  GameManager::gameState = GameStates::BeforeStart;
  // A refused call must not restart the rate limit, or the first caption in play could be held
  // back.
  const double before = f.fb->lastSurePositive;
  f.fb->GiveFeedback(FeedbackManager::Feedback::Positive);
  f.fb->GiveFeedback(FeedbackManager::Feedback::AnkleBreak);
  EXPECT_FALSE(f.caption->gameObject().activeSelf());
  EXPECT_EQ(f.fb->positiveSira, 0);
  EXPECT_EQ(f.fb->lastSurePositive, before);
}

}  // namespace
