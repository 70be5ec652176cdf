// The character models built from the game's content: each pack's five models stand on the ground
// and rise step by step; every model holds the shop's balls where the game looks for them; the
// runner wears the saved skin and ball, building only the pack it wears; the shirt numbers read the
// right way round; a model stays about as light as the plain humanoid.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/runner/AnimationNames.h"
#include "game/runner/CharController.h"
#include "scene/anim/Celebrations.h"
#include "scene/characters/Cape.h"
#include "scene/characters/CelebrationPreview.h"
#include "scene/characters/CharacterContent.h"
#include "scene/characters/CharacterModel.h"
#include "scene/characters/CharacterPacks.h"
#include "scene/prefabs/Basketball.h"
#include "scene/prefabs/Humanoid.h"
#include "scene/runner/RunnerPrefab.h"
#include "sdk/data/DataModel.h"
#include "tests/support/TempStore.h"

using engine::GameObject;
using engine::Vector3;
using KiteSDK::DataModel;

namespace {

const std::string kContent = std::string(COURTDASH_SOURCE_DIR) + "/content";

std::shared_ptr<engine::AnimationLibrary> Anims() {
  static std::shared_ptr<engine::AnimationLibrary> lib = [] {
    auto l = std::make_shared<engine::AnimationLibrary>();
    l->LoadDirectory(kContent + "/anim");
    return l;
  }();
  return lib;
}

const CharacterContent& Looks() {
  static const CharacterContent c = CharacterContent::Load(kContent + "/characters");
  return c;
}

int DrawnTriangles(GameObject& model) {
  int n = 0;
  for (engine::MeshRenderer* r : model.GetComponentsInChildren<engine::MeshRenderer>())
    if (const auto& mesh = r->drawnMesh()) n += mesh->triangleCount();
  return n;
}

TEST(CharacterModels, EachPackStandsOnTheGroundAndRisesStepByStep) {
  engine::World world;
  const characters::CharacterKit kit(Looks().balls);
  const auto rig = Anims()->FindRig("humanoid");
  ASSERT_TRUE(rig);
  for (std::size_t p = 0; p < Looks().skins.size(); ++p) {
    const SkinLook& skin = Looks().skins[p];
    GameObject* pack = world.Create("Pack");
    const std::vector<GameObject*> models =
        BuildPackModels(world, kit, *rig, pack->transform(), skin, Looks(), Anims()->Controller("Runner"));
    ASSERT_EQ(models.size(), static_cast<std::size_t>(kCharacterSteps));
    float below = 0.0f;
    for (std::size_t s = 0; s < models.size(); ++s) {
      Vector3 lo, hi;
      ASSERT_TRUE(characters::ModelWorldBounds(*models[s], lo, hi)) << skin.name << " step " << s;
      // Soles on the ground (the rig stands on y = 0), not sunk into it nor floating above.
      EXPECT_NEAR(lo.y, 0.0f, 0.02f) << skin.name << " step " << s;
      // Each step stands clearly taller than the one before: at least 5 cm.
      EXPECT_GT(hi.y, below + 0.05f) << skin.name << " step " << s << " is " << hi.y << " tall, the step below "
                                     << below;
      below = hi.y;
    }
    // A star is a head taller than a walker, or the step does not read at a glance.
    Vector3 lo0, hi0, lo4, hi4;
    characters::ModelWorldBounds(*models.front(), lo0, hi0);
    characters::ModelWorldBounds(*models.back(), lo4, hi4);
    EXPECT_GT(hi4.y / hi0.y, 1.5f) << skin.name;
    GameObject::Destroy(pack);
  }
}

TEST(CharacterModels, EveryModelHoldsTheShopsBallsUnderTheHipsWhereTheGameFindsThem) {
  engine::World world;
  const characters::CharacterKit kit(Looks().balls);
  const auto rig = Anims()->FindRig("humanoid");
  GameObject* pack = world.Create("Pack");
  for (std::size_t p : {std::size_t{0}, std::size_t{9}, std::size_t{17}})
    for (GameObject* model : BuildPackModels(world, kit, *rig, pack->transform(), Looks().skins[p], Looks(),
                                             Anims()->Controller("Runner"))) {
      engine::Transform* holder = CharController::GetCurrentBallParent(*model);
      ASSERT_NE(holder, nullptr) << Looks().skins[p].name << " " << model->name();
      EXPECT_EQ(holder->parent()->gameObject().name(), "mixamorig:Hips");
      ASSERT_EQ(holder->childCount(), kShopBalls);
      for (int b = 0; b < holder->childCount(); ++b)
        EXPECT_EQ(holder->GetChild(b)->gameObject().activeSelf(), b == 0) << "ball " << b;
    }
}

// Every model carries all the shop's balls and the game shows one: the hidden ones are only made
// when drawn, and one made is shared by every model and page that holds it.
TEST(CharacterModels, ShopBallsAreMadeWhenFirstAskedForAndSharedWhileHeld) {
  characters::BallMeshes balls(Looks().balls);
  ASSERT_EQ(balls.size(), static_cast<std::size_t>(kShopBalls));
  EXPECT_EQ(balls.Get(balls.size()), nullptr);
  std::shared_ptr<engine::Mesh> first = balls.Get(3);
  ASSERT_TRUE(first);
  EXPECT_GT(first->triangleCount(), 0);
  EXPECT_EQ(balls.Get(3), first);
  EXPECT_NE(balls.Get(4), first);
  const std::weak_ptr<engine::Mesh> gone = first;
  first.reset();
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(balls.Get(3));

  engine::World world;
  const characters::CharacterKit kit(Looks().balls);
  const auto rig = Anims()->FindRig("humanoid");
  GameObject* pack = world.Create("Pack");
  for (GameObject* model :
       BuildPackModels(world, kit, *rig, pack->transform(), Looks().skins[0], Looks(), Anims()->Controller("Runner"))) {
    engine::Transform* holder = CharController::GetCurrentBallParent(*model);
    ASSERT_NE(holder, nullptr);
    for (int b = 0; b < holder->childCount(); ++b) {
      auto* r = holder->GetChild(b)->gameObject().GetComponent<engine::MeshRenderer>();
      ASSERT_NE(r, nullptr) << "ball " << b;
      if (b == 0)
        EXPECT_EQ(r->mesh(), kit.balls->Get(0)) << "the ball shown first is there to be measured";
      else
        EXPECT_FALSE(r->mesh()) << "hidden ball " << b << " was made before it was shown";
      EXPECT_EQ(r->hasMeshSource(), b != 0) << "ball " << b;
    }
  }
}

TEST(CharacterModels, AModelIsAboutAsLightAsThePlainHumanoidWithItsBall) {
  engine::World world;
  const characters::CharacterKit kit(Looks().balls);
  const auto rig = Anims()->FindRig("humanoid");
  GameObject* plain = world.Create("Plain");
  const prefab::Meshes meshes;
  const prefab::HumanoidParts parts = prefab::Humanoid(world, meshes, *rig, plain, engine::Color::white(),
                                                       engine::Color::white(), Anims()->Controller("Runner"));
  prefab::Basketball(world, meshes, parts.ballHolder, {}, characters::kBallSize);
  const int reference = DrawnTriangles(*plain);
  ASSERT_GT(reference, 0);
  GameObject* pack = world.Create("Pack");
  for (const SkinLook& skin : Looks().skins)
    for (GameObject* model :
         BuildPackModels(world, kit, *rig, pack->transform(), skin, Looks(), Anims()->Controller("Runner"))) {
      // The light render tier draws the runner all game long: a tenth more at the most.
      EXPECT_LE(DrawnTriangles(*model), reference * 11 / 10) << skin.name << " " << model->name();
    }
}

TEST(CharacterModels, ShirtNumbersReadTheRightWayRoundFromEachSide) {
  struct Case {
    int number;
    int bars;  // seven-segment bars on one side
  };
  // 1: two bars; 7: three; 8: seven; 10: two and six; 88: fourteen.
  const Case cases[] = {{1, 2}, {7, 3}, {8, 7}, {10, 8}, {88, 14}, {0, 6}};
  for (const Case& c : cases) {
    const auto mesh = characters::NumberMesh(c.number);
    EXPECT_EQ(mesh->triangleCount(), 2 * c.bars * 12) << c.number;
  }
  // A 7 is its top bar and the two on its right. Read from behind (the follow camera), the
  // reader's right is the model's +x; read from the front it is the model's -x.
  const auto seven = characters::NumberMesh(7);
  float front = 0.0f, back = 0.0f;
  int nFront = 0, nBack = 0;
  for (const Vector3& v : seven->vertices) {
    if (v.z > 0) {
      front += v.x;
      ++nFront;
    } else {
      back += v.x;
      ++nBack;
    }
  }
  ASSERT_GT(nFront, 0);
  ASSERT_GT(nBack, 0);
  EXPECT_LT(front / static_cast<float>(nFront), 0.0f);
  EXPECT_GT(back / static_cast<float>(nBack), 0.0f);
}

class RunnerLooks : public ::testing::Test {
 protected:
  testsupport::TempStore store;
  std::unique_ptr<engine::World> world;
  CharController* runner = nullptr;
  GameObject* root = nullptr;
  void Build() {
    world = std::make_unique<engine::World>();
    world->Create("GameManager")->AddComponent<GameManager>();
    root = BuildRunner(*world, *Anims(), Looks());
    runner = root->GetComponent<CharController>();
    engine::Input::BeginFrame();
    world->Frame(0.0);
  }
  void TearDown() override { world.reset(); }
};

TEST_F(RunnerLooks, WearsTheSavedSkinAndBallAndBuildsOnlyThatPack) {
  struct Case {
    int selected[3];  // SelectedChar, SelectedChar_2, SelectedChar_3
    int balls[3];     // SelectedBall, SelectedBall_2, SelectedBall_3
    int pack, ball;
  };
  const Case cases[] = {
      {{0, -1, -1}, {0, -1, -1}, 0, 0},
      {{-1, 3, -1}, {-1, -1, 2}, 9, 14},
      {{-1, -1, 5}, {4, -1, -1}, 17, 4},
      {{-1, -1, -1}, {-1, 5, -1}, 0, 11},  // nothing selected: the first pack
  };
  for (const Case& c : cases) {
    DataModel::SelectedChar().SetValue(c.selected[0]);
    DataModel::SelectedChar_2().SetValue(c.selected[1]);
    DataModel::SelectedChar_3().SetValue(c.selected[2]);
    DataModel::SelectedBall().SetValue(c.balls[0]);
    DataModel::SelectedBall_2().SetValue(c.balls[1]);
    DataModel::SelectedBall_3().SetValue(c.balls[2]);
    Build();
    ASSERT_EQ(runner->charPack.size(), static_cast<std::size_t>(kCharacterPacks));
    auto* source = root->GetComponent<CharacterPackSource>();
    ASSERT_NE(source, nullptr);
    for (int p = 0; p < kCharacterPacks; ++p) EXPECT_EQ(source->IsBuilt(p), p == c.pack) << "pack " << p;
    engine::Transform* pack = runner->charPack[static_cast<std::size_t>(c.pack)].Get();
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->gameObject().activeSelf());
    for (std::size_t s = 0; s < runner->chars.size(); ++s) {
      GameObject* model = runner->chars[s].Get();
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(model->transform().parent(), pack);
      EXPECT_EQ(model->name(), "Model_" + std::to_string(s));
      engine::Transform* holder = CharController::GetCurrentBallParent(*model);
      ASSERT_NE(holder, nullptr);
      for (int b = 0; b < holder->childCount(); ++b)
        EXPECT_EQ(holder->GetChild(b)->gameObject().activeSelf(), b == c.ball) << "pack " << c.pack << " ball " << b;
    }
    EXPECT_TRUE(runner->chars[0].Get()->activeSelf());
    // The head bar's labels and colours are the content's.
    EXPECT_EQ(runner->successTexts, Looks().successTexts);
    EXPECT_EQ(runner->uIColors, Looks().uIColors);
    world.reset();
  }
}

TEST_F(RunnerLooks, ChangingTheSkinBuildsTheNewPackOnceAndWearsIt) {
  Build();
  auto* source = root->GetComponent<CharacterPackSource>();
  DataModel::SelectedChar().SetValue(-1);
  DataModel::SelectedChar_2().SetValue(1);
  runner->FillCharsBar();
  EXPECT_TRUE(source->IsBuilt(7));
  EXPECT_FALSE(runner->charPack[0].Get()->gameObject().activeSelf());
  EXPECT_EQ(runner->chars[2].Get()->transform().parent(), runner->charPack[7].Get());
  const std::uint64_t first = runner->chars[0].Get()->instanceId();
  runner->FillCharsBar();
  EXPECT_EQ(runner->chars[0].Get()->instanceId(), first) << "the pack was built a second time";
  EXPECT_EQ(runner->charPack[7].Get()->childCount(), kCharacterSteps);
}

TEST_F(RunnerLooks, TheCapeHangsFromTheActiveModelsShouldersInThePacksColour) {
  DataModel::SelectedChar().SetValue(-1);
  DataModel::SelectedChar_3().SetValue(2);
  Build();
  runner->chars[0].Get()->SetActive(false);
  GameObject* model = runner->chars[4].Get();
  model->SetActive(true);
  runner->charAnimator = model->GetComponent<engine::Animator>();
  world->Frame(1.0 / 60.0);
  auto* anchor = root->GetComponentInChildren<CapeAnchor>();
  ASSERT_NE(anchor, nullptr);
  engine::Transform* spine = prefab::FindBone(model->transform(), "mixamorig:Spine2");
  ASSERT_NE(spine, nullptr);
  EXPECT_LT((anchor->transform().position() - spine->position()).Magnitude(), 1e-4f);
  EXPECT_EQ(anchor->transform().localScale(), model->transform().localScale());
  ASSERT_TRUE(anchor->cloth);
  EXPECT_EQ(anchor->cloth->color(), Looks().skins[14].cape);
}

TEST(CelebrationPreviews, EachShowsItsOwnLoopAndKeepsPlayingIt) {
  engine::World world;
  const characters::CharacterKit kit(Looks().balls);
  const auto rig = Anims()->FindRig("humanoid");
  const auto controller = Anims()->Controller(kCelebrationControllerName);
  ASSERT_TRUE(controller);
  const characters::SkinMaterials mats = characters::SkinMaterials::For(Looks().skins[0]);
  std::vector<engine::Animator*> animators;
  for (int c = 0; c < kCelebrations; ++c) {
    GameObject* spot = world.Create("Spot");
    spot->SetActive(false);
    const prefab::HumanoidParts parts = characters::BuildCharacterModel(
        world, kit, *rig, &spot->transform(), Looks().skins[0], mats, Looks().steps[2], controller);
    parts.animator->gameObject().AddComponent<CelebrationPreview>()->celebration = c;
    animators.push_back(parts.animator);
  }
  engine::Input::BeginFrame();
  world.Frame(0.0);
  // Shown one after another (as the shop's animation tab does), each plays its own state, from
  // its start, and is still on it three seconds on: the state loops rather than resting.
  for (int c = 0; c < kCelebrations; ++c) {
    engine::Animator* a = animators[static_cast<std::size_t>(c)];
    a->transform().parent()->gameObject().SetActive(true);
    world.Frame(1.0 / 60.0);
    const std::string state(anim_names::kCelebrations[static_cast<std::size_t>(c)]);
    EXPECT_TRUE(a->IsPlaying(state)) << state;
    for (int f = 0; f < 180; ++f) world.Frame(1.0 / 60.0);
    EXPECT_TRUE(a->IsPlaying(state)) << state << " after 3 s";
  }
}

}  // namespace
