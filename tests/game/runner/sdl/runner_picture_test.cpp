// Pictures of the runner in the whole game, drawn in a real window (./test runs the suites under
// Xvfb; skipped without a display): mid-run with the head bar, a dunk, and a fall. Frames run on a
// fixed 1/60 s clock with scripted touches and a seeded random generator, so a picture depends on
// its frame count only, never on the machine's speed. The PNGs stay in the build folder
// (runner-pictures/) to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelManager.h"
#include "game/runner/CharController.h"
#include "game/track/HoopController.h"
#include "scene/level/GameBuilder.h"
#include "sdk/data/DataModel.h"
#include "tests/support/TempStore.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Rgb {
  int r, g, b;
};

std::filesystem::path PictureDir() {
  auto dir = std::filesystem::path(COURTDASH_BUILD_DIR) / "runner-pictures";
  std::filesystem::create_directories(dir);
  return dir;
}

class RunnerPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (./test starts one)";
    SdlOptions o;
    o.audio = false;
    o.vsync = false;
    o.resizable = false;
    o.highDpi = false;
    o.width = 540;
    o.height = 960;
    platform = CreateSdlPlatform(o);
    ASSERT_TRUE(platform) << "no window";
    Random::InitState(5);
    RenderSettings::Reset();
    world = std::make_unique<World>();
    game = BuildGame(*world, GameOptions{std::string(COURTDASH_SOURCE_DIR) + "/content"});
    ASSERT_NE(game.runner, nullptr);
    KiteSDK::DataModel::InGameLevel().SetValue(0);
  }
  void TearDown() override {
    world.reset();
    platform.reset();
    Input::Reset();
  }

  void Frame(const std::string& screenshot = {}) {
    if (!screenshot.empty()) world->GetSystem<RenderSystem>().RequestScreenshot(screenshot);
    Input::BeginFrame();
    platform->PumpEvents(*world);
    script.Feed(now - scriptStart + 1e-9);
    now += kFrame;
    world->Frame(kFrame);
    platform->EndFrame();
    ++frames;
  }
  template <class Pred>
  bool RunUntil(Pred pred, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (pred()) return true;
      Frame();
    }
    return pred();
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) Frame();
  }
  void Touches(const std::string& text) {
    script = TouchScript::Parse(text, "picture touches");
    scriptStart = now;
  }
  void ToStartScreen() {
    ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GameStates::BeforeStart; }, 6.0));
  }
  void FirstTouch() {
    Touches("0 270 300 down\n0.05 270 300 up\n");
    ASSERT_TRUE(RunUntil([] { return GameManager::gameState == GameStates::Play; }, 1.0));
  }
  void StartRun() {
    ToStartScreen();
    FirstTouch();
  }
  /// The level's first hoop; the runner waits `before` units ahead of it, so a picture of the
  /// hoop does not pay for drawing the whole way there.
  HoopController* FirstHoop(float before) {
    LevelController* level = game.levelManager->GetCurrentLevelController();
    HoopController* first = nullptr;
    float best = 1e9f;
    for (const auto& ref : level->GetCurrentLevelHoops())
      if (HoopController* h = ref.Get()) {
        const float d = level->m_Path->GetClosestDistanceAlongPath(h->transform().position());
        if (d < best) best = d, first = h;
      }
    if (first) game.runner->distanceOnPathTravelled = best - before;
    return first;
  }
  void Shoot(const std::string& name) {
    path = (PictureDir() / name).string();
    Frame(path);
    RenderSystem& render = world->GetSystem<RenderSystem>();
    ASSERT_TRUE(render.screenshotWritten()) << render.screenshotError();
    std::string error;
    ASSERT_TRUE(ReadPng(path, image, &error)) << error;
  }
  /// The median colour of the screen box (pixels, origin bottom-left) of the bar's filled part.
  Rgb FilledBarColour() const {
    Image* fill = game.runner->frontImage.Get();
    Rect r = fill->rectTransform().ScreenRect();
    const float filled = r.width * fill->fillAmount();
    const double sx = static_cast<double>(image.width) / Screen::width();
    const double sy = static_cast<double>(image.height) / Screen::height();
    std::vector<int> rs, gs, bs;
    for (float y = r.y + r.height * 0.3f; y < r.y + r.height * 0.7f; y += 1.0f)
      for (float x = r.x + 2.0f; x < r.x + filled - 2.0f; x += 1.0f) {
        const int px = std::clamp(static_cast<int>(x * sx), 0, image.width - 1);
        const int py = std::clamp(static_cast<int>((Screen::height() - y) * sy), 0, image.height - 1);
        const std::uint8_t* c = image.At(px, py);
        rs.push_back(c[0]);
        gs.push_back(c[1]);
        bs.push_back(c[2]);
      }
    if (rs.empty()) return {-1, -1, -1};
    for (auto* v : {&rs, &gs, &bs}) std::nth_element(v->begin(), v->begin() + v->size() / 2, v->end());
    return {rs[rs.size() / 2], gs[gs.size() / 2], bs[bs.size() / 2]};
  }
  static bool Near(Rgb a, Color c, int tolerance) {
    auto chan = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return std::abs(a.r - chan(c.r)) <= tolerance && std::abs(a.g - chan(c.g)) <= tolerance &&
           std::abs(a.b - chan(c.b)) <= tolerance;
  }
  static std::string Str(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
  }
  Color StepColour() const { return game.runner->uIColors[static_cast<std::size_t>(game.runner->powerStepCounter)]; }

  testsupport::TempStore store;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<World> world;
  GameScene game;
  TouchScript script;
  double now = 0.0, scriptStart = 0.0;
  int frames = 0;
  PngImage image;
  std::string path;
};

TEST_F(RunnerPicture, MidRunWithTheHeadBar) {
  StartRun();
  // A drag to the right and back a little, as a player weaves.
  Touches("0.5 270 300 down\n0.8 400 300 move\n1.4 330 300 move\n1.6 330 300 up\n");
  Seconds(2.6);
  Shoot("mid_run.png");
  CharController& r = *game.runner;
  EXPECT_EQ(GameManager::gameState, GameStates::Play);
  EXPECT_GT(r.totalPowerAmount, 0);
  const Rgb bar = FilledBarColour();
  EXPECT_TRUE(Near(bar, StepColour(), 40))
      << "the bar's fill " << Str(bar) << " in " << path << " after " << frames << " frames";
}

TEST_F(RunnerPicture, ADunk) {
  ToStartScreen();
  ASSERT_NE(FirstHoop(14.0f), nullptr);
  FirstTouch();
  CharController& r = *game.runner;
  ASSERT_TRUE(RunUntil([&] { return r.hoopC.Get() != nullptr; }, 30.0)) << "the first hoop of the level";
  ASSERT_TRUE(r.CheckHoopIsOverLevel()) << "level 0's first hoop is one every step dunks";
  // Up at the rim: the jump has carried the runner well off the floor.
  ASSERT_TRUE(RunUntil([&] { return r.charTransform->position().y > 1.5f; }, 2.0));
  Seconds(0.15);
  Shoot("dunk.png");
  EXPECT_GT(r.charTransform->position().y, 1.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  const Rgb bar = FilledBarColour();
  EXPECT_TRUE(Near(bar, StepColour(), 40)) << "the bar's fill " << Str(bar) << " in " << path;
}

TEST_F(RunnerPicture, AFallInSlowMotion) {
  ToStartScreen();
  // The first hoop asks more than any step the run can reach by then.
  HoopController* hoop = FirstHoop(14.0f);
  ASSERT_NE(hoop, nullptr);
  hoop->currentRivalLevel = HoopLevel::HALL_OF_FAMER;
  FirstTouch();
  CharController& r = *game.runner;
  float slowest = 1.0f;
  ASSERT_TRUE(RunUntil(
      [&] {
        slowest = std::min(slowest, Time::timeScale());
        return GameManager::gameState == GameStates::Fail;
      },
      15.0));
  // Just off the rim, as the fall begins and time is still slowed.
  Seconds(0.3);
  Shoot("fall.png");
  EXPECT_NEAR(slowest, 0.1f, 1e-4f) << "the miss played in slow motion";
  EXPECT_EQ(game.runner->GetCurrentAnimator()->currentStateName(), "Fall 2");
  EXPECT_FALSE(r.charHeadBar.Get()->activeSelf()) << "the head bar goes with the fall";
}

}  // namespace
