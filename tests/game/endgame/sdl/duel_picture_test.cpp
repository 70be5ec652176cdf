// The duel as the player sees it, drawn by the real window backend under the X server that
// ./test provides: the runner on the court with the hoop group ahead (door open, the hoops before
// its multiplier cleared, the signs), the duel's bar across the top and the swipe marks below.
// Frames advance on a fixed clock, so the picture is the same however loaded the machine is.
// The picture stays in the build folder (endgame-duel.png) for a look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/path/BezierPath.h"
#include "engine/physics/Collider.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/endgame/EndGameController.h"
#include "game/endgame/EndGameEnemyMovePlayer.h"
#include "game/endgame/EndGameHoopController.h"
#include "game/flow/GameManager.h"
#include "game/runner/CharController.h"
#include "game/track/HoopController.h"
#include "scene/endgame/EndGameAnimations.h"
#include "scene/endgame/EndGamePrefabs.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/runner/CameraRig.h"
#include "scene/runner/RunnerPrefab.h"
#include "scene/track/TrackPrefabs.h"
#include "tests/support/TempStore.h"

using namespace engine;

namespace {

constexpr int kShotFrame = 87;  // 1.45 s into the duel: past the door, the first defender just woke

// The window backend with the clock replaced by a count of frames at 60 a second.
class FixedClock : public Platform {
 public:
  explicit FixedClock(std::unique_ptr<Platform> inner) : inner_(std::move(inner)) {}
  bool PumpEvents(World& world) override { return inner_->PumpEvents(world); }
  double NowSeconds() override { return static_cast<double>(frames_) / 60.0; }
  void EndFrame() override {
    ++frames_;
    inner_->EndFrame();
  }
  bool IsHeadless() const override { return false; }
  std::string Name() const override { return "fixed-clock " + inner_->Name(); }

 private:
  std::unique_ptr<Platform> inner_;
  std::int64_t frames_ = 0;
};

struct Rgb {
  int r, g, b;
};

class DuelPicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) return;
    store_ = new testsupport::TempStore();
    SdlOptions o;
    o.audio = false;
    o.vsync = false;
    o.highDpi = false;
    o.width = 540;
    o.height = 960;
    std::unique_ptr<Platform> sdl = CreateSdlPlatform(o);
    if (!sdl) return;
    FixedClock platform(std::move(sdl));
    {
      World world;
      BuildScene(world);
      // NOTE: ctest runs every check of this suite as its own process, maybe at once; each draws
      // to its own file, and the one kept for a look is replaced whole.
      png_ = std::string(COURTDASH_BUILD_DIR) + "/endgame-duel-" + std::to_string(::getpid()) + ".png";
      auto& render = world.GetSystem<RenderSystem>();
      render.RequestScreenshot(png_, kShotFrame);
      MainLoop::Run(world, platform, {kShotFrame + 1, -1.0});
      written_ = render.screenshotWritten();
      error_ = render.screenshotError();
      CollectProbes();
    }
    loaded_ = ReadPng(png_, image_, &error_);
    std::error_code ignored;
    std::filesystem::rename(png_, std::string(COURTDASH_BUILD_DIR) + "/endgame-duel.png", ignored);
  }
  static void TearDownTestSuite() {
    delete store_;
    store_ = nullptr;
  }
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: the picture checks need an X server (./test starts one)";
    ASSERT_TRUE(written_) << error_;
    ASSERT_TRUE(loaded_) << error_;
  }

  static void BuildScene(World& w) {
    auto anims = std::make_shared<AnimationLibrary>();
    anims->LoadDirectory(std::string(COURTDASH_SOURCE_DIR) + "/content/anim");
    registry_ = std::make_unique<PrefabRegistry>();
    RegisterTrackPrefabs(*registry_, anims);
    RegisterEndGamePrefabs(*registry_, anims);

    GameObject* sun = w.Create("Sun");
    sun->transform().SetPositionAndRotation({0, 20, 0}, Quaternion::Euler(40, -35, 0));
    auto* light = sun->AddComponent<Light>();
    light->intensity = 1.15f;
    light->shadowStrength = 0.6f;
    GameObject* grass = w.Create("Grass");
    grass->transform().SetPosition({0, -0.06f, 60});
    grass->AddComponent<MeshRenderer>(MeshFactory::Plane({400, 400}, 4),
                                      Material::Create(Color::Hex(0x86D45E), ShaderKind::Lit, "Grass"));

    group_ = registry_->Build("EndGameHoop", w, nullptr)->GetComponent<EndGameHoopController>();
    GameObject* root = BuildRunner(w, *anims);
    GameObject* camObj = BuildCameraRig(w, *root);
    camera_ = camObj->GetComponentInChildren<Camera>();
    runner_ = root->GetComponent<CharController>();
    duel_ = root->GetComponent<EndGameController>();

    // The level hands the runner its paths and the group; the finish sends it down the court
    // at power step 2 with a bar 0.62 full.
    auto finish =
        std::make_shared<BezierPath>(std::vector<PathPoint>{Vector3{0, 0, 0}, Vector3{0, 0, 60}, Vector3{0, 0, 120}});
    runner_->bezierPath = finish;
    runner_->finishPath = finish;
    runner_->hoopController = group_;
    group_->ResetComponent();
    runner_->OnLevelInit();
    GameManager::gameState = GameStates::Play;
    runner_->StartLevel();
    runner_->AddPower(40, false);  // 50: power step 2
    // The head bar as it stands once its fill animation is over.
    runner_->StopCoroutine(runner_->uIUpdateRoutine);
    if (Image* bar = runner_->frontImage.Get()) bar->SetFillAmount(0.5f);
    runner_->ChangePathtoFinal();
  }

  // Where the landmarks are, in picture pixels (origin top-left), taken right after the shot.
  static void CollectProbes() {
    const float h = static_cast<float>(Screen::height());
    auto toPicture = [h](Vector3 s) { return Vector3{s.x, h - s.y, s.z}; };
    if (Image* fill = duel_->duelBar.Get()) {
      const Rect r = fill->rectTransform().ScreenRect();
      barFilled_ = {r.x + r.width * 0.08f, h - (r.y + r.height * 0.5f), 0};
      barEmpty_ = {r.x + r.width * 0.97f, h - (r.y + r.height * 0.5f), 0};
      barFill_ = duel_->imgFillAmount;
    }
    for (auto& mark : duel_->uIElems) {
      const Rect r = mark->rectTransform().ScreenRect();
      const bool right = mark->gameObject().name() == "SwipeRight";
      // The chevron's tip, a little inside it.
      marks_.push_back({r.x + r.width * (right ? 0.66f : 0.34f), h - (r.y + r.height * 0.5f), 0});
    }
    // The target station's sign: a corner of its plate, clear of the text.
    Transform* station = group_->hoops[4]->transform().parent();
    Transform* sign = station->Find("Sign");
    targetSign_ = toPicture(camera_->WorldToScreenPoint(sign->TransformPoint({1.2f, 0.72f, 0})));
    // A cleared station's floor line and the court between stations.
    court_ = toPicture(camera_->WorldToScreenPoint(station->parent()->TransformPoint({2.0f, 0.0f, 30.0f})));
    runnerAt_ = duel_->distanceOnPathTravelled;
    state_ = group_->m_Animator->currentStateName();
    step_ = runner_->powerStepCounter;
  }

  static Rgb At(const Vector3& p) {
    std::vector<int> rs, gs, bs;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = std::clamp(static_cast<int>(p.x) + dx, 0, image_.width - 1);
        const int y = std::clamp(static_cast<int>(p.y) + dy, 0, image_.height - 1);
        const std::uint8_t* px = image_.At(x, y);
        rs.push_back(px[0]);
        gs.push_back(px[1]);
        bs.push_back(px[2]);
      }
    for (auto* v : {&rs, &gs, &bs}) std::nth_element(v->begin(), v->begin() + 12, v->end());
    return {rs[12], gs[12], bs[12]};
  }
  static std::string Show(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
  }
  static bool OnPicture(const Vector3& p) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(image_.width) && p.y < static_cast<float>(image_.height);
  }

  static inline testsupport::TempStore* store_ = nullptr;
  static inline std::unique_ptr<PrefabRegistry> registry_;
  static inline EndGameHoopController* group_ = nullptr;
  static inline CharController* runner_ = nullptr;
  static inline EndGameController* duel_ = nullptr;
  static inline Camera* camera_ = nullptr;
  static inline std::string png_, error_, state_;
  static inline bool written_ = false, loaded_ = false;
  static inline PngImage image_;
  static inline Vector3 barFilled_, barEmpty_, targetSign_, court_;
  static inline std::vector<Vector3> marks_;
  static inline float barFill_ = 0, runnerAt_ = 0;
  static inline int step_ = -1;
};

TEST_F(DuelPicture, ShowsTheDuelUnderWay) {
  EXPECT_EQ(image_.width, 540);
  EXPECT_EQ(image_.height, 960);
  EXPECT_EQ(state_, "X5") << "power step 2 plays the fifth multiplier";
  EXPECT_GT(runnerAt_, 10.0f) << "the runner is on its way down the court";
  EXPECT_LT(runnerAt_, 20.0f);
  EXPECT_EQ(step_, 2);
  EXPECT_GT(barFill_, 0.3f) << "the bar drains from 0.5 over 5.6 s";
  EXPECT_LT(barFill_, 0.5f);
}

TEST_F(DuelPicture, TheBarIsFilledOrangeOnTheLeftAndDarkOnTheRight) {
  const Rgb filled = At(barFilled_), empty = At(barEmpty_);
  EXPECT_TRUE(filled.r > 200 && filled.g > 120 && filled.b < 90) << "filled part " << Show(filled);
  EXPECT_TRUE(empty.r < 90 && empty.g < 90 && empty.b > empty.r) << "drained part " << Show(empty);
}

TEST_F(DuelPicture, BothSwipeMarksShowWhite) {
  ASSERT_EQ(marks_.size(), 2u);
  for (const Vector3& m : marks_) {
    const Rgb c = At(m);
    EXPECT_TRUE(c.r > 200 && c.g > 200 && c.b > 200) << "mark at " << m.x << "," << m.y << " " << Show(c);
  }
}

TEST_F(DuelPicture, TheTargetSignAndTheCourtShowTheirColours) {
  ASSERT_TRUE(OnPicture(targetSign_)) << targetSign_.x << "," << targetSign_.y;
  const Rgb sign = At(targetSign_);
  EXPECT_TRUE(sign.r > 170 && sign.r > sign.g + 30 && sign.g > sign.b + 40) << "X5's gold plate " << Show(sign);
  ASSERT_TRUE(OnPicture(court_)) << court_.x << "," << court_.y;
  const Rgb court = At(court_);
  EXPECT_TRUE(court.r > 150 && court.r > court.g + 20 && court.g > court.b + 15) << "the court " << Show(court);
}

}  // namespace
