// Pictures of the track objects as the player sees them, drawn in a real window (./test runs the
// suites under Xvfb; skipped without a display). Frames run on a fixed 1/60 s clock and random
// placement is seeded, so every run draws the same picture. The PNGs stay in the build folder
// (track-pictures/) to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/anim/AnimationLibrary.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/LevelItem.h"
#include "game/track/CPIGateCollision.h"
#include "game/track/CPIGateController.h"
#include "game/track/CollectableController.h"
#include "game/track/EnemyController.h"
#include "game/track/GateCollisionController.h"
#include "game/track/GateController.h"
#include "game/track/HoopController.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/track/QuizContent.h"
#include "scene/track/TrackParameters.h"
#include "scene/track/TrackPrefabs.h"
#include "sdk/data/DataModel.h"
#include "tests/support/TempStore.h"

using namespace engine;

namespace {

// Draws track prefabs in a real window and judges the saved picture by its pixels. The fixture
// opens the window and sets up a world with camera, light and road; a test places prefabs,
// initialises them and calls Shoot, which runs frames and loads the written PNG back. World points
// are then projected through the same camera to find the pixels to sample, so the camera and the
// sampled objects must stay put between the shot and the checks. Colours are compared by the order
// and distance of their channels or by the share of matching pixels, because lighting shifts the
// exact values.
struct Rgb {
  int r, g, b;
};

// Creating the directories is not an error when they already exist, so this can be called for each
// picture.
std::filesystem::path PictureDir() {
  auto dir = std::filesystem::path(COURTDASH_BUILD_DIR) / "track-pictures";
  std::filesystem::create_directories(dir);
  return dir;
}

// The function-local static loads the clips on the first call only; later tests in the same
// process share that library.
std::shared_ptr<AnimationLibrary> Anims() {
  static auto lib = [] {
    auto l = std::make_shared<AnimationLibrary>();
    l->LoadDirectory(std::string(COURTDASH_SOURCE_DIR) + "/content/anim");
    return l;
  }();
  return lib;
}

class TrackPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP leaves SetUp at once and the test body does not run, but TearDown still does,
    // with the world and platform pointers empty.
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
    // Seeded before any prefab is built, so random choices fall the same way whichever tests ran
    // earlier.
    Random::InitState(7);
    // The render settings are static and would otherwise carry over from an earlier test.
    RenderSettings::Reset();
    world = std::make_unique<World>();
    prefabs = std::make_unique<PrefabRegistry>();
    RegisterTrackPrefabs(*prefabs, Anims());
    // The follow camera's pose behind a runner standing at the origin.
    GameObject* cam = world->Create("Camera");
    camera = cam->AddComponent<Camera>();
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 5.5f, -7.5f});
    // Tilted down by 22.5 degrees from a height of 5.5, the middle of the view meets the road
    // about 5.5 / tan(22.5°) = 13.3 ahead of the camera, near z = 5.8.
    cam->transform().SetEulerAngles({22.5f, 0, 0});
    GameObject* sun = world->Create("Sun");
    sun->transform().SetEulerAngles({45, -35, 0});
    sun->AddComponent<Light>();
    auto court = Material::Create(Color::Hex(0xE8A25A), ShaderKind::Lit, "Court");
    GameObject* road = world->Create("Road");
    road->AddComponent<MeshRenderer>(MeshFactory::Plane({10, 120}), court);
    road->transform().SetPosition({0, 0, 50});
  }
  // The world goes first, while the platform it was drawn on still exists. Input is static state
  // and is cleared for the next test. After a skipped SetUp both resets do nothing.
  void TearDown() override {
    world.reset();
    platform.reset();
    Input::Reset();
  }

  // Runs `frames` frames of 1/60 s, the last one writing `name`; loads it back.
  void Shoot(const std::string& name, int frames = 20) {
    path = (PictureDir() / name).string();
    for (int i = 0; i < frames; ++i) {
      // The request must precede the last Frame call, since that frame writes the file. The frames
      // before it give animation time to advance; with frames at 0 nothing would be requested.
      if (i == frames - 1) world->GetSystem<RenderSystem>().RequestScreenshot(path);
      Input::BeginFrame();
      world->Frame(1.0 / 60.0);
      platform->EndFrame();
    }
    std::string error;
    // ASSERT macros need a function returning void, so the result is handed over through the image
    // and path members.
    ASSERT_TRUE(world->GetSystem<RenderSystem>().screenshotWritten())
        << world->GetSystem<RenderSystem>().screenshotError();
    ASSERT_TRUE(ReadPng(path, image, &error)) << error;
  }
  // The median colour around where `p` (world) is drawn.
  Rgb At(Vector3 p) const {
    Vector3 s = camera->WorldToScreenPoint(p);
    // Screen y counts up from the bottom and image rows count down from the top, hence the flip.
    // With a height of 960 on both sides, screen y 240 lands in row 720. The scaling covers a
    // picture whose size differs from the screen's.
    return AtPixel(s.x * image.width / Screen::width(), (Screen::height() - s.y) * image.height / Screen::height());
  }
  // Takes the median of a 5 by 5 block, so a few stray edge pixels do not decide the colour. Each
  // channel is sorted by itself, and the result may be a mix that no single pixel has.
  Rgb AtPixel(double x, double y) const {
    std::vector<int> rs, gs, bs;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        // Clamping repeats border pixels for points near or beyond the edge, which keeps the
        // sample count at 25.
        const int px = std::clamp(static_cast<int>(x) + dx, 0, image.width - 1);
        const int py = std::clamp(static_cast<int>(y) + dy, 0, image.height - 1);
        const std::uint8_t* c = image.At(px, py);
        rs.push_back(c[0]);
        gs.push_back(c[1]);
        bs.push_back(c[2]);
      }
    // Of 25 values the median is the one at index 12; nth_element puts it there without a full
    // sort.
    for (auto* v : {&rs, &gs, &bs}) std::nth_element(v->begin(), v->begin() + 12, v->end());
    return {rs[12], gs[12], bs[12]};
  }
  // Share of the pixels in the screen box around world points `a`..`b` that are near white: the
  // strokes of a white label on its dark plate.
  double BrightShare(Vector3 a, Vector3 b) const {
    // All three channels must exceed 200, which leaves out bright but coloured pixels.
    return Share(a, b, [](const std::uint8_t* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; });
  }
  // Measures the upright pixel box spanned by the two projected points, so whatever is drawn
  // inside it counts, not only the object meant. The predicate gets a pointer to the pixel's red,
  // green and blue bytes.
  template <class Pred>
  double Share(Vector3 a, Vector3 b, Pred pred) const {
    Vector3 sa = camera->WorldToScreenPoint(a), sb = camera->WorldToScreenPoint(b);
    const double sx = static_cast<double>(image.width) / Screen::width();
    const double sy = static_cast<double>(image.height) / Screen::height();
    const int x0 = static_cast<int>(std::min(sa.x, sb.x) * sx), x1 = static_cast<int>(std::max(sa.x, sb.x) * sx);
    // The higher screen point gives the smaller row: with a height of 960 on both sides, screen y
    // 300 and 340 become rows 660 and 620.
    const int y0 = static_cast<int>((Screen::height() - std::max(sa.y, sb.y)) * sy);
    const int y1 = static_cast<int>((Screen::height() - std::min(sa.y, sb.y)) * sy);
    int bright = 0, all = 0;
    // Both ends are inclusive and clipped to the picture.
    for (int y = std::max(0, y0); y <= std::min(image.height - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(image.width - 1, x1); ++x) {
        const std::uint8_t* c = image.At(x, y);
        bright += pred(c) ? 1 : 0;
        ++all;
      }
    // A box wholly outside the picture has no pixels and gives 0 instead of a division by zero.
    return all ? static_cast<double>(bright) / all : 0.0;
  }
  static std::string Str(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
  }
  // The margins make grey and white fail: (90,160,120) passes, as 160 is above both 140 and 150.
  static bool Greenish(Rgb c) { return c.g > c.r + 50 && c.g > c.b + 30; }
  // The wider margin over green keeps orange out. The court's flat colour (232,162,90) fails,
  // since 232 is not above 162 + 70.
  static bool Reddish(Rgb c) { return c.r > c.g + 70 && c.r > c.b + 50; }

  testsupport::TempStore store;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<World> world;
  std::unique_ptr<PrefabRegistry> prefabs;
  // Owned by the world, so it is valid only until TearDown.
  Camera* camera = nullptr;
  // Holds the picture of the latest Shoot; the sampling helpers read it, so they make sense only
  // after one.
  PngImage image;
  std::string path;
};

TEST_F(TrackPicture, AGatePairShowsGreenAndRedWithLegibleLabels) {
  KiteSDK::DataModel::CurrentLevel().SetValue(0);
  GameObject* root = prefabs->Build("ChoiceGate", *world, nullptr);
  root->transform().SetPosition({0, 0, 9});
  auto* gate = root->GetComponent<CPIGateController>();
  // The names are set before OnLevelInit so that they are in place when the gate sets itself up.
  gate->greenGateName = "投篮 +1";
  gate->redGateName = "犯规 -3";
  gate->OnLevelInit();
  Shoot("gate_pair.png");
  // The green gate may stand on either side, so the side is read from its position instead of
  // being assumed.
  const float side = gate->greenGate->transform().position().x > 0 ? 1.0f : -1.0f;
  // A post of each frame, half way up (world units: the group is scaled up).
  const Vector3 greenPost = gate->greenGateR->transform().TransformPoint({1.3f, 1.0f, 0});
  const Vector3 redPost = gate->redGateR->transform().TransformPoint({-1.3f, 1.0f, 0});
  EXPECT_TRUE(Greenish(At(greenPost))) << Str(At(greenPost)) << " in " << path;
  EXPECT_TRUE(Reddish(At(redPost))) << Str(At(redPost)) << " in " << path;
  // Multiplying by the side makes one check serve both cases: a post at x = -1.5 with side -1
  // gives 1.5.
  EXPECT_GT(side * greenPost.x, 0) << "the green frame stands on the green gate's side";
  // Each label: white strokes on the dark plate, neither missing nor smeared over the plate.
  for (TextLabel* label : {gate->greenGateText.Get(), gate->redGateText.Get()}) {
    Transform& t = label->transform();
    // The box is given in the label's own space, 2.1 wide and 0.6 high around its centre, so it
    // follows the label's place and scale.
    const double share = BrightShare(t.TransformPoint({-1.05f, -0.3f, 0}), t.TransformPoint({1.05f, 0.3f, 0}));
    EXPECT_GT(share, 0.04) << label->text() << ": no readable text in " << path;
    EXPECT_LT(share, 0.6) << label->text() << ": the plate is washed out in " << path;
  }
}

TEST_F(TrackPicture, AHoopShowsByItsColoursWhetherTheRunnersStepCanDunk) {
  // Step 1 is just below the STAR level and step 2 just reaches it, so the two pictures show both
  // verdicts.
  for (int step : {1, 2}) {
    GameObject* root = prefabs->Build("Hoop", *world, nullptr);
    root->transform().SetPosition({0, 0, 11});
    auto* hoop = root->GetComponent<HoopController>();
    hoop->currentRivalLevel = HoopLevel::STAR;
    hoop->OnLevelInit();
    hoop->UpdateHoopLevel(step);
    Shoot(step < 2 ? "hoop_star_step1.png" : "hoop_star_step2.png");
    const Vector3 post = root->transform().TransformPoint({-3.6f, 2.0f, -0.2f});
    const Rgb arch = At(post);
    EXPECT_TRUE(step < 2 ? Reddish(arch) : Greenish(arch)) << "step " << step << ": " << Str(arch) << " in " << path;
    // The plate's rim around the level label takes the same verdict.
    Transform& label = hoop->m_Defender->m_Text->transform();
    // At x = 1.33 this point lies outside the text box used below, which ends at 1.1, so the
    // strokes do not disturb the sample.
    const Rgb rim = At(label.TransformPoint({1.33f, 0, 0.05f}));
    EXPECT_TRUE(step < 2 ? Reddish(rim) : Greenish(rim)) << "step " << step << ": " << Str(rim) << " in " << path;
    // The label itself is drawn in the verdict's text colour on the plate.
    const Color want = hoop->textColors[static_cast<std::size_t>(step < 2 ? 0 : 1)];
    const double share = Share(label.TransformPoint({-1.1f, -0.32f, 0}), label.TransformPoint({1.1f, 0.32f, 0}),
                               [&](const std::uint8_t* c) {
                                 // Colour channels run from 0 to 1 and picture bytes from 0 to
                                 // 255. A wanted channel of 1.0 accepts bytes from 211 up, which
                                 // allows for softened stroke edges.
                                 return std::abs(c[0] - want.r * 255) < 45 && std::abs(c[1] - want.g * 255) < 45 &&
                                        std::abs(c[2] - want.b * 255) < 45;
                               });
    EXPECT_GT(share, 0.04) << "step " << step << ": the label's strokes are missing in " << path;
    // The next round builds a new hoop at the same spot, so this one must not be left in its
    // picture.
    GameObject::Destroy(root);
  }
}

TEST_F(TrackPicture, AQuizGateShowsItsTwoPlayersInTheirShirtsAndTheirNames) {
  KiteSDK::DataModel::CurrentLevel().SetValue(0);
  const QuizContent quiz = QuizContent::Load((std::string(COURTDASH_SOURCE_DIR) + "/content/quiz"));
  GameObject* root = prefabs->Build("QuizGate", *world, nullptr);
  root->transform().SetPosition({0, 0, 10});
  // The quiz parameters have to be on the gate before OnLevelInit runs.
  ApplyTrackParameters("picture", *root, nlohmann::json{{"quiz", "height_1"}}, quiz);
  auto* gate = root->GetComponent<GateController>();
  gate->OnLevelInit();
  Shoot("quiz_gate.png");
  // Refers into quiz, which must outlive it; the entry has to exist, as the lookup is dereferenced
  // directly.
  const QuizEntry& q = *quiz.FindQuiz("height_1");
  for (auto [figure, player] :
       {std::pair{gate->greenObject.Get(), q.greenPlayer}, std::pair{gate->redObject.Get(), q.redPlayer}}) {
    const Rgb seen = At(figure->transform().position());
    const Color want = player->playerMaterial->color();
    // Lit, so darker or lighter than the flat colour, but its hue: the strongest channel matches.
    auto strongest = [](float r, float g, float b) { return r >= g && r >= b ? 0 : g >= b ? 1 : 2; };
    EXPECT_EQ(strongest(seen.r, seen.g, seen.b), strongest(want.r, want.g, want.b))
        << player->playerName << ": " << Str(seen) << " in " << path;
  }
  for (GateCollisionController* g : {gate->greenGate.Get(), gate->redGate.Get()}) {
    Transform& t = g->gateText->transform();
    const double share = BrightShare(t.TransformPoint({-1.05f, -0.3f, 0}), t.TransformPoint({1.05f, 0.3f, 0}));
    EXPECT_GT(share, 0.04) << g->gateText->text() << ": no readable name in " << path;
    EXPECT_LT(share, 0.6) << g->gateText->text() << " in " << path;
  }
}

TEST_F(TrackPicture, GoodAndBadPickupsAndObstaclesReadApart) {
  // Initialises the object after moving it, so anything set up in OnLevelInit sees the final
  // position.
  auto place = [&](const char* prefab, float x, float z) {
    GameObject* g = prefabs->Build(prefab, *world, nullptr);
    g->transform().SetPosition({x, 0, z});
    for (LevelItem* item : g->GetComponents<LevelItem>()) item->OnLevelInit();
    return g;
  };
  GameObject* good = place("Ball", -2.5f, 6);
  GameObject* bad = place("Ball", 2.5f, 6);
  bad->GetComponent<CollectableController>()->type = CollectableType::BAD;
  // The ball was already initialised as a good one in place, so a second OnLevelInit is needed to
  // switch its look to the new type.
  bad->GetComponent<CollectableController>()->OnLevelInit();
  GameObject* barbell = place("Barbell", -2.5f, 11);
  GameObject* badBarbell = place("BadBarbell", 2.5f, 11);
  GameObject* cone = place("Cone", 0, 9);
  // The two defenders are placed only to be seen in the PNG; no assertion samples them.
  place("Defender", -1.5f, 16);
  place("SlidingDefender", 2.0f, 18);
  Shoot("pickups.png");
  // The child path must exist in the prefab, because the result of Find is used unchecked.
  auto look = [](GameObject* g, const char* child) { return g->transform().Find(child)->position(); };
  const Rgb goodBall = At(good->GetComponent<CollectableController>()->goodObject.Get()->transform().position());
  const Rgb badBall = At(bad->GetComponent<CollectableController>()->badObject.Get()->transform().position());
  // Orange is told by the order red, green, blue, with a clear gap of more than 40 between the
  // first two.
  EXPECT_TRUE(goodBall.r > goodBall.g + 40 && goodBall.g > goodBall.b) << "an orange ball: " << Str(goodBall);
  // Purple means that green is the weakest channel, so a good ball's colour cannot pass this
  // check.
  EXPECT_TRUE(badBall.b > badBall.g + 30 && badBall.r > badBall.g) << "a purple ball: " << Str(badBall);
  const Rgb plate = At(look(barbell, "Model/Plate"));
  const Rgb badPlate = At(look(badBarbell, "Model/Plate"));
  EXPECT_TRUE(plate.b > plate.r + 60) << "blue plates: " << Str(plate);
  EXPECT_TRUE(badPlate.r > badPlate.g + 30 && badPlate.b > badPlate.g + 30) << "purple plates: " << Str(badPlate);
  // Sampled 0.48 above the cone's origin in its own space, on the body and not at the ground.
  const Rgb body = At(cone->transform().TransformPoint({0, 0.48f, 0}));
  EXPECT_TRUE(body.r > 200 && body.r > body.g + 60 && body.g > body.b) << "an orange cone: " << Str(body);
}

}  // namespace
