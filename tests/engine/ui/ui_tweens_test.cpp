#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

// 1/4 s frames add up exactly in binary, so progress lands on quarters.
constexpr double kFrame = 0.25;

class UiTweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = world.Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    panel = world.Create("Panel");
    panel->transform().SetParent(&canvas->transform(), false);
    rect = panel->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetAnchoredPosition({100, -200});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  static TweenArgs Args(float time) {
    TweenArgs a;
    a.time = time;
    return a;
  }
  World world;
  GameObject* panel = nullptr;
  RectTransform* rect = nullptr;
};

TEST_F(UiTweensTest, MovesTheAnchoredPositionOverItsTimeWithTheEase) {
  TweenArgs args = Args(1.0f);
  args.easeType = EaseType::EaseInOutCubic;
  const Vector3 before = panel->transform().localPosition();
  const std::string id = UiTweens::MoveAnchored(*panel, {300, -600}, args);
  // In-out cubic: 4t^3 up to the middle, then mirrored.
  const float eased[] = {0.0625f, 0.5f, 0.9375f};
  for (float k : eased) {
    Frames(1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100 + 200 * k);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -200 - 400 * k);
    EXPECT_TRUE(Tween::IsRunning(id));
  }
  Frames(1);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{300, -600}));
  EXPECT_FALSE(Tween::IsRunning(id));
  EXPECT_EQ(Tween::Count(*panel), 0u);
  EXPECT_EQ(panel->transform().localPosition(), before) << "only the anchored position moves";
  Frames(2);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{300, -600}));
}

TEST_F(UiTweensTest, StartsFromWhereTheElementIsWhenItsDelayEnds) {
  TweenArgs args = Args(0.5f);
  args.delay = 0.5f;
  UiTweens::MoveAnchored(*panel, {0, 0}, args);
  Frames(1);
  rect->SetAnchoredPosition({-100, 0});  // moved by someone else during the delay
  Frames(2);                             // the delay ends, then half the move
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{-50, 0}));
}

TEST_F(UiTweensTest, FollowsTheLibrarysStopRules) {
  // Spared by one plain stop (its except-id is its own), ended by the next; after that the
  // element stays where the tween left it.
  TweenArgs args = Args(1.0f);
  args.id = Tween::GenerateId();
  args.exceptId = args.id;
  const std::string id = UiTweens::MoveAnchored(*panel, {500, -200}, args);
  Frames(1);
  Tween::Stop(*panel);
  EXPECT_TRUE(Tween::IsRunning(id));
  Frames(1);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{300, -200}));
  Tween::Stop(*panel);
  EXPECT_FALSE(Tween::IsRunning(id));
  Frames(2);
  EXPECT_EQ(rect->anchoredPosition(), (Vector2{300, -200}));
}

TEST_F(UiTweensTest, ARectTransformRemovedMidwayIsLeftAlone) {
  UiTweens::MoveAnchored(*panel, {500, -200}, Args(1.0f));
  Frames(1);
  world.Destroy(rect);
  Frames(4);  // the memory is gone after the first of these; the tween must not write to it
  EXPECT_EQ(panel->GetComponent<RectTransform>(), nullptr);
}

TEST_F(UiTweensTest, AnObjectWithoutARectTransformIsRefused) {
  GameObject* plain = world.Create("Plain");
  EXPECT_THROW(UiTweens::MoveAnchored(*plain, {1, 1}, Args(1.0f)), std::invalid_argument);
  EXPECT_EQ(Tween::Count(*plain), 0u);
}

}  // namespace
