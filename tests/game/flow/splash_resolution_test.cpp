/*
 * Checks how a screen size is sorted into a device class, how the layout entries for that class
 * are applied, and how the splash screen holds the game before handing over. The splash tests step
 * a six-level world frame by frame and watch the shared game state go from Wait to BeforeStart.
 * The saved level index has to be set before the first frame, as it decides which menu buttons
 * show at the end.
 */
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/ResolutionManager.h"
#include "game/flow/SplashScreenController.h"
#include "tests/game/flow/FlowWorld.h"

using KiteSDK::DataModel;
using Device = ResolutionManager::Device;

namespace {

struct ScreenCase {
  int width, height;
  Device want;
  friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};
class ScreenClass : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenClass, FollowsTheRatioOfHeightToWidth) {
  EXPECT_EQ(ResolutionManager::DeviceOf(GetParam().width, GetParam().height), GetParam().want)
      << GetParam().width << " x " << GetParam().height;
}

INSTANTIATE_TEST_SUITE_P(Flow, ScreenClass,
                         ::testing::Values(ScreenCase{1536, 2048, Device::IPad}, ScreenCase{100, 134, Device::IPad},
                                           ScreenCase{1080, 1920, Device::Iphone8},
                                           ScreenCase{750, 1334, Device::Iphone8},
                                           ScreenCase{1125, 2436, Device::IphoneX},
                                           ScreenCase{1000, 1781, Device::IphoneX}));

TEST(ResolutionManager, AppliesEveryEntryOfTheScreensClassInOrder) {
  FlowWorld f(1);
  engine::Screen::Set(1536, 2048);  // a tablet
  auto* rm = f.world.Create("Resolution")->AddComponent<ResolutionManager>();
  engine::GameObject* both = f.world.Create("Both");
  engine::GameObject* none = f.world.Create("None");
  none->transform().SetLocalPosition({1, 2, 3});
  engine::GameObject* panel = f.world.Create("Panel");
  auto* rect = panel->AddComponent<engine::RectTransform>();
  // Each flag switches on the value that follows it. The first entry sets only the scale, the
  // IphoneX entry must be passed over on this screen, and the third overrides the scale and adds a
  // position.
  ResolutionManager::Item a{engine::ObjectRef(*both),
                            {{Device::IPad, true, 2.0f, false, {}},
                             {Device::IphoneX, true, 9.0f, true, {9, 9, 9}},
                             {Device::IPad, true, 0.5f, true, {4, 5, 6}}}};
  // The class matches but both flags are off, so the sevens must not reach the object.
  ResolutionManager::Item b{engine::ObjectRef(*none), {{Device::IPad, false, 7.0f, false, {7, 7, 7}}}};
  ResolutionManager::Item c{engine::ObjectRef(*panel), {{Device::IPad, false, 1.0f, true, {30, 40, 50}}}};
  rm->items = {a, b, c};
  rm->Init();
  // The size changes after Init and no second Init follows, so the checks below read what was
  // applied for the tablet.
  engine::Screen::Set(1080, 1920);
  EXPECT_FLOAT_EQ(both->transform().localScale().x, 0.5f);  // the later entry wins
  EXPECT_FLOAT_EQ(both->transform().localPosition().y, 5.0f);
  EXPECT_FLOAT_EQ(none->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(none->transform().localPosition().z, 3.0f);
  // An interface element moves by its anchored position.
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 30.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 40.0f);
  // The entry's z of 50 is dropped, as an anchored position has only x and y.
  EXPECT_FLOAT_EQ(panel->transform().localPosition().z, 0.0f);
}

struct SplashWorld : FlowWorld {
  SplashScreenController* splash = nullptr;
  engine::GameObject* booster = nullptr;
  engine::GameObject* roadMap = nullptr;
  explicit SplashWorld(int inGameLevel) : FlowWorld(6) {
    DataModel::InGameLevel().SetValue(inGameLevel);
    booster = world.Create("Booster");
    ui->boosterButton = engine::ObjectRef(*booster);
    roadMap = world.Create("RoadMap");
    uiController->levelRoadMap = engine::ObjectRef(*roadMap);
    splash = world.Create("Splash")->AddComponent<SplashScreenController>();
  }
  /// Frames until the splash hands over (at most `limit`).
  int RunSplash(int limit = 600) {
    // The state is checked after every frame, except that the finishing frame may already have
    // left Wait. If the splash does not end, the loop stops at the limit and the caller's check of
    // finished fails.
    int n = 0;
    while (!splash->finished && n < limit) {
      Frames(1);
      ++n;
      EXPECT_TRUE(splash->finished || GameManager::gameState == GameStates::Wait) << "frame " << n;
    }
    return n;
  }
};

TEST(Splash, LastsOneToThreeSecondsAndHandsOverToTheStartScreen) {
  for (std::uint32_t seed : {1u, 7u, 12345u}) {
    // Seeding comes before the world is built, so a random draw made during construction or
    // start-up already follows the seed.
    engine::Random::InitState(seed);
    SplashWorld f(3);
    const int frames = f.RunSplash();
    ASSERT_TRUE(f.splash->finished);
    EXPECT_GE(frames, 60) << "seed " << seed;
    // At 60 frames a second the bounds are 60 and 240 frames: three seconds at most, plus 60
    // frames of slack.
    EXPECT_LE(frames, 60 * 3 + 60) << "seed " << seed;
    EXPECT_GE(f.splash->step, f.splash->duration);
    EXPECT_EQ(GameManager::gameState, GameStates::BeforeStart);
    EXPECT_FALSE(f.splash->gameObject().activeSelf());
    EXPECT_TRUE(f.booster->activeSelf());
    EXPECT_TRUE(f.roadMap->activeSelf());
  }
}

// Index 0 ends in the same BeforeStart state as index 3 above, but with both buttons inactive.
TEST(Splash, OnTheVeryFirstLevelEndsWithTheMenuButtonsHidden) {
  SplashWorld f(0);
  f.RunSplash();
  ASSERT_TRUE(f.splash->finished);
  EXPECT_FALSE(f.booster->activeSelf());
  EXPECT_FALSE(f.roadMap->activeSelf());
  EXPECT_EQ(GameManager::gameState, GameStates::BeforeStart);
}

TEST(Splash, TheFirstTouchIsIgnoredUntilItEnds) {
  SplashWorld f(3);
  // Ten frames are well short of the 60-frame minimum, so the splash is still up when the press
  // arrives.
  f.Frames(10);
  engine::Input::BeginFrame();
  engine::Input::PointerDown(0, {540, 300});
  f.world.Frame(1.0 / 60.0);
  EXPECT_EQ(GameManager::gameState, GameStates::Wait);
}

}  // namespace
