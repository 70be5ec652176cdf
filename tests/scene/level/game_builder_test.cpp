// The game's own levels, built in-process the way the program builds them: every level loads
// with all its records placed from the pools and nothing reported, and goes back whole.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelManager.h"
#include "game/runner/CharController.h"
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

}  // namespace
