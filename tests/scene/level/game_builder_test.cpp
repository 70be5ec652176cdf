// The game's own levels, built in-process the way the program builds them: every level loads
// with all its records placed from the pools and nothing reported, and goes back whole.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/EnviromentController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelManager.h"
#include "game/runner/CharController.h"
#include "scene/level/EnvironmentThemes.h"
#include "scene/level/GameBuilder.h"
#include "sdk/data/DataModel.h"
#include "tests/support/TempStore.h"

namespace {

TEST(GameBuilder, EveryLevelOfTheGameLoadsWholeFromThePoolsAndGoesBackWhole) {
  testsupport::TempStore store;
  engine::LogCapture log;
  engine::World world;
  GameScene game = BuildGame(world, GameOptions{std::string(COURTDASH_SOURCE_DIR) + "/content"});
  EXPECT_TRUE(game.contentErrors.empty()) << game.contentErrors.front();
  ASSERT_TRUE(game.runner);
  ASSERT_TRUE(game.camera);
  world.Frame(1.0 / 60.0);  // start-up builds the saved level
  EXPECT_EQ(game.gameManager->startUpLog.size(), 20u);
  LevelManager& levels = *game.levelManager.Get();
  ASSERT_GE(levels.GetLevelCount(), 6);
  for (int i = 0; i < levels.GetLevelCount(); ++i) {
    KiteSDK::DataModel::InGameLevel().SetValue(i);
    levels.RefreshLevel();
    levels.LoadLevel();
    LevelController* level = levels.GetCurrentLevelController();
    ASSERT_NE(level, nullptr) << i;
    int pooled = 0;
    for (const TypeItemData& d : level->itemDatas) pooled += d.itemType != ItemType::Type_9;
    EXPECT_EQ(level->holders[0].Get()->transform().childCount(), pooled) << level->sourceName;
    EXPECT_TRUE(level->gameObject().activeSelf()) << level->sourceName;
    EXPECT_EQ(game.runner->bezierPath, level->m_Path) << level->sourceName;
    for (int j = 0; j < levels.GetLevelCount(); ++j) {
      if (j != i) {
        EXPECT_FALSE(levels.levelControllers[static_cast<std::size_t>(j)]->gameObject().activeSelf());
      }
    }
  }
  levels.RefreshLevel();
  for (const TypeObjectComb& pool : levels.typeObjectCombs)
    for (const engine::ObjectRef& obj : pool.ObjectsHolder) {
      ASSERT_TRUE(obj);
      EXPECT_FALSE(obj.Get()->activeSelf());
      EXPECT_EQ(obj.Get()->transform().parent(), &pool.parent.Get()->transform());
    }
  EXPECT_FALSE(log.Contains("error")) << log.Text();
  EXPECT_EQ(log.Count("left out"), 0) << log.Text();
}

// What only the screen needs is held only while it is on show: the road of the level played
// (made when first drawn) and the scenery of the theme shown, which is the same each time it is
// built again and is not built again for the next level of the same theme.
TEST(GameBuilder, OnlyTheLevelAndThemeOnShowHoldTheirGeometry) {
  testsupport::TempStore store;
  engine::World world;
  GameScene game = BuildGame(world, GameOptions{std::string(COURTDASH_SOURCE_DIR) + "/content"});
  world.Frame(1.0 / 60.0);
  LevelManager& levels = *game.levelManager.Get();
  EnviromentController& environment = *game.environment.Get();
  ASSERT_GE(levels.GetLevelCount(), 11);
  auto show = [&](int level) {
    KiteSDK::DataModel::CurrentLevel().SetValue(level);
    KiteSDK::DataModel::InGameLevel().SetValue(level);
    levels.RefreshLevel();
    levels.LoadLevel();
    environment.SetLevelEnviroment();
    world.GetSystem<engine::RenderSystem>().BuildDrawList(0.0f);
  };
  auto roads = [&](std::size_t level) {
    engine::Transform& root = levels.levelControllers[level]->transform();
    return std::vector<engine::MeshRenderer*>{
        root.Find("Road")->gameObject().GetComponent<engine::MeshRenderer>(),
        root.Find("FinishRoad")->gameObject().GetComponent<engine::MeshRenderer>()};
  };
  // The triangles of a theme's scenery while it is built, 0 when it holds none.
  auto scenery = [&](std::size_t theme) {
    long triangles = 0;
    engine::GameObject* root = environment.objectMaterialCombinations[theme].EnviromentObject.Get();
    for (const engine::ObjectRef& ref : root->GetComponent<ThemeScenery>()->built())
      if (engine::GameObject* g = ref.Get())
        if (auto* r = g->GetComponent<engine::MeshRenderer>()) triangles += r->mesh()->triangleCount();
    return triangles;
  };

  long parkTriangles = 0;
  for (int level : {0, 5, 10, 0}) {
    show(level);
    const auto shownTheme = static_cast<std::size_t>(EnviromentController::ThemeIndex(level, kThemeCount));
    for (std::size_t i = 0; i < static_cast<std::size_t>(levels.GetLevelCount()); ++i)
      for (engine::MeshRenderer* road : roads(i))
        EXPECT_EQ(static_cast<bool>(road->mesh()), i == static_cast<std::size_t>(level))
            << "level " << i << " while level " << level << " is on show";
    for (std::size_t t = 0; t < static_cast<std::size_t>(kThemeCount); ++t)
      EXPECT_EQ(scenery(t) > 0, t == shownTheme) << "theme " << t << " while level " << level << " is on show";
    world.Frame(1.0 / 60.0);  // what was put away goes at the end of the frame
    if (parkTriangles == 0) parkTriangles = scenery(0);
  }
  EXPECT_EQ(scenery(0), parkTriangles) << "the park is built again as it was";

  // The next level of the same theme keeps the scenery it has (a level load puts every theme away
  // and shows one again).
  ThemeScenery& park = *environment.objectMaterialCombinations[0].EnviromentObject.Get()->GetComponent<ThemeScenery>();
  const engine::GameObject* first = park.built().front().Get();
  show(1);
  world.Frame(1.0 / 60.0);
  ASSERT_FALSE(park.built().empty());
  EXPECT_EQ(park.built().front().Get(), first) << "built again for a level of the same theme";
}

}  // namespace
