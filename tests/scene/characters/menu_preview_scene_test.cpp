// The game's start screen carries the preview of the saved look: the UI manager's preview lists
// point at the stage's objects, only the selected character's poses are built, and the stage (and
// its camera) is off while the start screen is.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"
#include "scene/characters/CelebrationPreview.h"
#include "scene/characters/CharacterContent.h"
#include "scene/characters/MenuPreview.h"
#include "scene/level/GameBuilder.h"
#include "sdk/data/DataModel.h"
#include "tests/support/TempStore.h"

namespace {

TEST(MenuPreviewScene, TheStartScreenShowsTheSavedLookAndBuildsOnlyItsPoses) {
  testsupport::TempStore store;
  KiteSDK::DataModel::SelectedChar().SetValue(-1);
  KiteSDK::DataModel::SelectedChar_2().SetValue(4);
  KiteSDK::DataModel::SelectedBall().SetValue(2);
  auto world = std::make_unique<engine::World>();
  GameScene game = BuildGame(*world, GameOptions{std::string(COURTDASH_SOURCE_DIR) + "/content"});
  engine::Input::BeginFrame();
  world->Frame(0.0);
  UIManager* ui = UIManager::Instance;
  ASSERT_NE(ui, nullptr);
  for (const auto* list : {&ui->ThemeSkins_1, &ui->ThemeSkins_2, &ui->ThemeSkins_3, &ui->ThemeBall_1, &ui->ThemeBall_2,
                           &ui->ThemeBall_3, &ui->ThemeAnimations_1})
    EXPECT_EQ(list->size(), static_cast<std::size_t>(kSkinsPerTheme));
  for (int theme = 0; theme < 3; ++theme)
    for (int i = 0; i < kSkinsPerTheme; ++i) {
      const auto& list = theme == 0 ? ui->ThemeSkins_1 : theme == 1 ? ui->ThemeSkins_2 : ui->ThemeSkins_3;
      engine::GameObject* preview = list[static_cast<std::size_t>(i)].Get();
      ASSERT_NE(preview, nullptr);
      const bool selected = theme == 1 && i == 4;
      EXPECT_EQ(preview->activeSelf(), selected) << theme << " " << i;
      auto* poses = preview->GetComponent<PosePreview>();
      ASSERT_NE(poses, nullptr);
      EXPECT_EQ(preview->transform().childCount(), selected ? 4 : 0) << theme << " " << i;
      for (int c = 0; c < preview->transform().childCount(); ++c)
        EXPECT_EQ(preview->transform().GetChild(c)->gameObject().layer(), kMenuPreviewLayer);
    }
  EXPECT_TRUE(ui->ThemeBall_1[2].Get()->activeSelf());
  // The game's camera never draws the stage.
  ASSERT_TRUE(game.camera.Get());
  EXPECT_EQ(game.camera.Get()->cullingMask & (1u << kMenuPreviewLayer), 0u);
  // The stage is on exactly while the start screen is: off behind the splash, on once the level
  // waits for its first touch.
  engine::GameObject& stage = ui->ThemeSkins_2[4].Get()->transform().parent()->gameObject();
  EXPECT_NE(GameManager::gameState, GameStates::BeforeStart);
  EXPECT_FALSE(stage.activeSelf());
  for (int f = 0; f < 600 && GameManager::gameState != GameStates::BeforeStart; ++f) world->Frame(1.0 / 60.0);
  ASSERT_EQ(GameManager::gameState, GameStates::BeforeStart);
  world->Frame(1.0 / 60.0);
  EXPECT_TRUE(stage.activeSelf());
  // The celebrations' models wait until one is shown (the shop's animation tab shows them).
  for (const engine::ObjectRef& c : ui->ThemeAnimations_1) EXPECT_EQ(c.Get()->transform().childCount(), 0);
  KiteSDK::DataModel::SelectedAnim().SetValue(3);
  ui->SetThemeAnim(false, -1);
  engine::GameObject* shown = ui->ThemeAnimations_1[3].Get();
  ASSERT_EQ(shown->transform().childCount(), 1);
  EXPECT_NE(shown->GetComponentInChildren<CelebrationPreview>(), nullptr);
  EXPECT_EQ(shown->transform().GetChild(0)->gameObject().layer(), kMenuPreviewLayer);
  EXPECT_EQ(ui->ThemeAnimations_1[2].Get()->transform().childCount(), 0);
  world.reset();
}

}  // namespace
