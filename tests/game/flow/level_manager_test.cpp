/*
 * Builds small worlds with a few levels and checks how level records turn into placed objects and
 * back. Most tests fill a level's itemDatas, run one frame so start-up loads the saved level, then
 * look at the level's holder, the pool's Count and the Probe counters. The records must be written
 * before that frame, because the load reads them. Later tests call the record collector, the theme
 * switch and the group-based pool lookup directly, with no frame run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/EnviromentController.h"
#include "game/flow/ItemData.h"
#include "game/flow/LevelDataHandler.h"
#include "game/track/CollectableController.h"
#include "tests/game/flow/FlowWorld.h"

using KiteSDK::DataModel;

namespace {

/// Counts the contract calls an object gets.
class Probe : public engine::Component, public LevelItem {
 public:
  int inits = 0, refreshes = 0;
  void OnLevelInit() override { ++inits; }
  void OnLevelRefresh() override { ++refreshes; }
};

// A three-level world whose only pool serves Type_5, so a record of another type finds no pool
// here. The pooled objects start inactive under poolParent, which is the state RefreshLevel has to
// bring them back to.
struct PoolWorld : FlowWorld {
  std::vector<engine::GameObject*> balls;  // the pool of Type_5, in pool order
  engine::GameObject* poolParent = nullptr;

  explicit PoolWorld(int poolSize = 5) : FlowWorld(3) {
    poolParent = world.Create("Pool_Type_5");
    TypeObjectComb pool;
    pool.type = ItemType::Type_5;
    pool.parent = engine::ObjectRef(*poolParent);
    for (int i = 0; i < poolSize; ++i) {
      engine::GameObject* b = world.Create("Ball" + std::to_string(i));
      b->AddComponent<Probe>();
      b->transform().SetParent(&poolParent->transform(), false);
      b->SetActive(false);
      pool.ObjectsHolder.emplace_back(*b);
      balls.push_back(b);
    }
    // The entry goes in after its ObjectsHolder is complete: push_back stores a copy, so later
    // changes to the local pool would not reach the manager.
    levels->typeObjectCombs.push_back(pool);
  }
  // Sets only the type and the z offset; the remaining fields keep their defaults, which the
  // collectable test relies on for GOOD.
  static TypeItemData Record(ItemType type, float z) {
    TypeItemData d;
    d.itemType = type;
    d.localPosition = {0, 0, z};
    return d;
  }
  engine::Transform& Holder(int level) { return roots[static_cast<std::size_t>(level)]->holders[0].Get()->transform(); }
};

// Each round checks a built level, tears it down and builds it again. Round two expects the same
// balls and a Count of 3 rather than 6, so the count has to start over between builds.
TEST(Pools, RecordsTakeTheFirstObjectsInListOrderAndTheSameOnesAfterARebuild) {
  PoolWorld f;
  f.roots[0]->itemDatas = {PoolWorld::Record(ItemType::Type_5, 10), PoolWorld::Record(ItemType::Type_9, 15),
                           PoolWorld::Record(ItemType::Type_5, 20), PoolWorld::Record(ItemType::Type_5, 30)};
  f.Frames(1);  // start-up builds level 0
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(f.Holder(0).childCount(), 3) << "Type_9 places nothing";
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(&f.Holder(0).GetChild(i)->gameObject(), f.balls[static_cast<std::size_t>(i)]);
      EXPECT_TRUE(f.balls[static_cast<std::size_t>(i)]->activeInHierarchy());
    }
    // The Type_9 record at 15 uses up no ball, so the second Type_5 record, at 20, gets balls[1].
    EXPECT_FLOAT_EQ(f.balls[1]->transform().localPosition().z, 20.0f);
    EXPECT_FALSE(f.balls[3]->activeSelf());
    EXPECT_EQ(f.levels->typeObjectCombs[0].Count, 3);
    f.levels->RefreshLevel();
    EXPECT_EQ(f.Holder(0).childCount(), 0);
    // Three placed balls come back to join the two idle ones, 3 + 2 = 5; one left in the holder or
    // parented elsewhere would show here.
    EXPECT_EQ(f.poolParent->transform().childCount(), 5);
    for (engine::GameObject* b : f.balls) EXPECT_FALSE(b->activeSelf());
    f.levels->LoadLevel();
  }
  // Each placed object got the contract once per build; the idle ones never.
  EXPECT_EQ(f.balls[0]->GetComponent<Probe>()->inits, 3);  // two builds and the first load
  EXPECT_EQ(f.balls[0]->GetComponent<Probe>()->refreshes, 2);
  EXPECT_EQ(f.balls[4]->GetComponent<Probe>()->inits, 0);
}

// The first record leaves collectableType untouched and must give GOOD, the second carries BAD.
// Every ball has the controller before the first frame, since the type is applied while the level
// is built.
TEST(Pools, ACollectableRecordSetsItsType) {
  PoolWorld f;
  for (engine::GameObject* b : f.balls) b->AddComponent<CollectableController>();
  TypeItemData bad = PoolWorld::Record(ItemType::Type_5, 10);
  bad.collectableType = CollectableType::BAD;
  f.roots[0]->itemDatas = {PoolWorld::Record(ItemType::Type_5, 5), bad};
  f.Frames(1);
  EXPECT_EQ(f.balls[0]->GetComponent<CollectableController>()->type, CollectableType::GOOD);
  EXPECT_EQ(f.balls[1]->GetComponent<CollectableController>()->type, CollectableType::BAD);
}

// Three Type_5 records meet a pool of two, and Type_3 has no pool at all. Both surplus records are
// skipped, and Count stops at the pool size, 2, so it stays usable as a bound on the list.
TEST(Pools, ALevelAskingForMoreThanThePoolHoldsLosesTheRestNotTheRun) {
  PoolWorld f(2);
  f.roots[0]->itemDatas = {PoolWorld::Record(ItemType::Type_5, 1), PoolWorld::Record(ItemType::Type_5, 2),
                           PoolWorld::Record(ItemType::Type_5, 3), PoolWorld::Record(ItemType::Type_3, 4)};
  f.Frames(1);
  EXPECT_EQ(f.Holder(0).childCount(), 2);
  EXPECT_EQ(f.levels->typeObjectCombs[0].Count, 2);
}

TEST(LevelSuccess, TearsDownTheLevelThatWasLoadedAndLoadsTheNewOne) {
  PoolWorld f;
  f.roots[0]->itemDatas = {PoolWorld::Record(ItemType::Type_5, 10)};
  f.roots[1]->itemDatas = {PoolWorld::Record(ItemType::Type_5, 50), PoolWorld::Record(ItemType::Type_5, 60)};
  f.Frames(1);
  ASSERT_EQ(f.levels->tmpCurrentLevel, 0);
  // From here the saved index says 1 while level 0 is still the one standing. The teardown must
  // therefore go by tmpCurrentLevel; going by the saved index would leave level 0 active and its
  // ball in the holder.
  DataModel::InGameLevel().SetValue(1);  // the result advanced the counter already
  f.levels->LevelSuccess(false);
  EXPECT_FALSE(f.roots[0]->gameObject().activeSelf());
  EXPECT_EQ(f.Holder(0).childCount(), 0);
  EXPECT_TRUE(f.roots[1]->gameObject().activeSelf());
  // Level 1 needs two balls from the same pool, and balls[0] is among them again, having been
  // refreshed once on its way out of level 0.
  EXPECT_EQ(f.Holder(1).childCount(), 2);
  EXPECT_EQ(f.balls[0]->GetComponent<Probe>()->refreshes, 1);
  EXPECT_EQ(f.levels->tmpCurrentLevel, 1);
  EXPECT_EQ(GameManager::gameState, GameStates::BeforeStart);
}

// The objects stay in the holder and get OnLevelInit a second time. Count remaining 2 instead of 4
// shows that no further objects are drawn from the pool.
TEST(ReLoadLevel, RunsTheContractAgainWithoutTakingNewObjects) {
  PoolWorld f;
  f.roots[0]->itemDatas = {PoolWorld::Record(ItemType::Type_5, 10), PoolWorld::Record(ItemType::Type_5, 20)};
  f.Frames(1);
  f.levels->ReLoadLevel();
  EXPECT_EQ(f.balls[0]->GetComponent<Probe>()->inits, 2);
  EXPECT_EQ(f.levels->typeObjectCombs[0].Count, 2);
  EXPECT_EQ(f.Holder(0).childCount(), 2);
}

TEST(FillItemDatas, RecordsTheActiveMarkedObjectsAndNothingForAnEmptyHolder) {
  PoolWorld f;
  LevelController& level = *f.roots[2];
  // A stale record is put in first, so the empty holder has to clear the list and not merely add
  // nothing to it.
  level.itemDatas = {PoolWorld::Record(ItemType::Type_5, 1)};
  level.FillItemDatas();
  EXPECT_TRUE(level.itemDatas.empty());

  engine::Transform& holder = level.holders[0].Get()->transform();
  // The position is set after parenting, so it is relative to the holder, the same space a
  // record's localPosition uses.
  auto place = [&](ItemType type, float z, bool active) {
    engine::GameObject* g = f.world.Create("Placed");
    g->transform().SetParent(&holder, false);
    g->transform().SetLocalPosition({1, 0, z});
    g->AddComponent<ItemData>()->itemType = type;
    g->SetActive(active);
    return g;
  };
  engine::GameObject* ball = place(ItemType::Type_5, 10, true);
  ball->AddComponent<CollectableController>()->type = CollectableType::BAD;
  place(ItemType::Type_9, 20, true);   // placed by hand: never a record
  place(ItemType::Type_3, 30, false);  // switched off
  place(ItemType::Type_1, 40, true);
  // It has no ItemData, and that component is what makes a child count as a record.
  f.world.Create("Unmarked")->transform().SetParent(&holder, false);
  level.FillItemDatas();
  ASSERT_EQ(level.itemDatas.size(), 2u);
  EXPECT_EQ(level.itemDatas[0].itemType, ItemType::Type_5);
  EXPECT_EQ(level.itemDatas[0].collectableType, CollectableType::BAD);
  EXPECT_FLOAT_EQ(level.itemDatas[0].localPosition.z, 10.0f);
  // Type_1 comes second although it was placed fourth, because the skipped children leave no gaps.
  // It has no CollectableController, so its collectableType stays at the default.
  EXPECT_EQ(level.itemDatas[1].itemType, ItemType::Type_1);
  EXPECT_EQ(level.itemDatas[1].collectableType, CollectableType::GOOD);
  EXPECT_EQ(level.itemDatas[1].hoopLevel, HoopLevel::ROOKIE);
}

struct ThemeCase {
  int currentLevel, want;
  friend void PrintTo(const ThemeCase& c, std::ostream* os) { *os << "level " << c.currentLevel; }
};
class Themes : public ::testing::TestWithParam<ThemeCase> {};

// The theme is the level divided by five, wrapped over the four themes: 14 / 5 = 2, and 20 / 5 = 4
// wraps to 0. Exactly one scenery object may be active afterwards.
TEST_P(Themes, ChangeEveryFiveLevelsAndRepeat) {
  FlowWorld f(1);
  auto* env = f.world.Create("Environment")->AddComponent<EnviromentController>();
  auto* start = f.world.Create("Start")->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box(), nullptr);
  env->startAreaRend = start;
  auto* road = f.world.Create("Road")->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box(), nullptr);
  f.roots[0]->currentRoadRend = road;
  std::vector<engine::GameObject*> scenery;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* s = f.world.Create("Theme" + std::to_string(i));
    s->transform().SetParent(&env->transform(), false);
    ObjectMaterialCombinations theme;
    theme.EnviromentObject = engine::ObjectRef(*s);
    // All the materials are white, so colour cannot tell the themes apart; the checks compare the
    // material handles themselves.
    theme.RoadMaterial = engine::Material::Create(engine::Color::white());
    theme.StartAreaMaterial = engine::Material::Create(engine::Color::white());
    env->objectMaterialCombinations.push_back(theme);
    scenery.push_back(s);
  }
  DataModel::CurrentLevel().SetValue(GetParam().currentLevel);
  env->SetLevelEnviroment();
  const auto& chosen = env->objectMaterialCombinations[static_cast<std::size_t>(GetParam().want)];
  for (int i = 0; i < 4; ++i) EXPECT_EQ(scenery[static_cast<std::size_t>(i)]->activeSelf(), i == GetParam().want);
  EXPECT_EQ(start->sharedMaterial(), chosen.StartAreaMaterial);
  EXPECT_EQ(road->sharedMaterial(), chosen.RoadMaterial);
}

// The pairs 4 and 5, then 19 and 20, sit on either side of a change. For -7, C++ gives -7 / 5 = -1
// and -1 % 4 = -1, which is no valid index, so theme 0 is expected instead.
INSTANTIATE_TEST_SUITE_P(Flow, Themes,
                         ::testing::Values(ThemeCase{0, 0}, ThemeCase{4, 0}, ThemeCase{5, 1}, ThemeCase{9, 1},
                                           ThemeCase{14, 2}, ThemeCase{19, 3}, ThemeCase{20, 0}, ThemeCase{24, 0},
                                           ThemeCase{-7, 0}));

}  // namespace

namespace {

// With six levels the valid indices are 0 to 5. Both 6 and 9 must end at 5, not at their
// remainders 0 and 3, and -3 at 0. The corrected index must also be written back to InGameLevel.
TEST(LoadLevel, ASavedIndexBeyondTheLevelsFallsBackToTheCycleAndIsSavedSo) {
  const std::pair<int, int> cases[] = {{9, 5}, {6, 5}, {-3, 0}};
  for (auto [saved, want] : cases) {
    FlowWorld f(6);
    DataModel::InGameLevel().SetValue(saved);
    f.Frames(1);
    EXPECT_EQ(f.levels->tmpCurrentLevel, want) << saved;
    EXPECT_EQ(DataModel::InGameLevel().Value(), want) << saved;
    EXPECT_EQ(f.levels->GetCurrentLevelController(), f.roots[static_cast<std::size_t>(want)]) << saved;
    EXPECT_TRUE(f.roots[static_cast<std::size_t>(want)]->gameObject().activeSelf()) << saved;
  }
}

}  // namespace

namespace {

// Groups are matched by their order under the parent: Type_5 reads the fifth group, byType[4], and
// Type_1 reads byType[0]. Eleven groups leave Type_12 without one, so it adds no entry, not even a
// null one.
TEST(LevelDataHandler, CountsEachTypeFromItsFirstChildAndTypeTwelveYieldsNothing) {
  FlowWorld f(1);
  auto* handler = f.world.Create("Handler")->AddComponent<LevelDataHandler>();
  engine::GameObject* parent = f.world.Create("PoolParent");
  handler->objectPoolParent = engine::ObjectRef(*parent);
  std::vector<std::vector<engine::GameObject*>> byType(11);
  for (int t = 0; t < 11; ++t) {
    engine::GameObject* group = f.world.Create("Type" + std::to_string(t));
    group->transform().SetParent(&parent->transform(), false);
    for (int k = 0; k < 2; ++k) {
      engine::GameObject* g = f.world.Create("Obj");
      g->transform().SetParent(&group->transform(), false);
      byType[static_cast<std::size_t>(t)].push_back(g);
    }
  }
  auto rec = [](ItemType t) { return PoolWorld::Record(t, 0); };
  const auto got = handler->GetFromPool({rec(ItemType::Type_5), rec(ItemType::Type_12), rec(ItemType::Type_5),
                                         rec(ItemType::Type_1), rec(ItemType::Type_5)});
  // The third Type_5 finds its group used up.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], byType[4][0]);
  EXPECT_EQ(got[1], byType[4][1]);
  EXPECT_EQ(got[2], byType[0][0]);
  // The request that found the group empty is not counted, so the counter stays at the group's
  // size.
  EXPECT_EQ(handler->objectCallArr[4], 2);
  // A new list starts counting again.
  EXPECT_EQ(handler->GetFromPool({rec(ItemType::Type_5)}).front(), byType[4][0]);
}

}  // namespace
