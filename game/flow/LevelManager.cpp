/*
 * Takes a level from load to teardown around one remembered index. LoadLevel copies the saved
 * index into tmpCurrentLevel, hands the level's paths to the runner, rewinds the pools, starts the
 * constant objects and then the level itself. RefreshLevel, and the calls that act on the running
 * level, go through LoadedLevel, which uses the remembered index and not the saved one.
 * LevelSuccess and LevelFailed therefore refresh before they load: once LoadLevel has overwritten
 * the index, the old level can no longer be found.
 */
#include "game/flow/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/endgame/EndGameHoopController.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/runner/CharController.h"
#include "game/ui/UIController.h"
#include "game/ui/UIManager.h"
#include "sdk/data/DataModel.h"

void LevelManager::Awake() {
  if (instance && instance != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
}

void LevelManager::OnDestroy() {
  // Only the registered object clears the pointer, so the end of a duplicate that Awake destroyed
  // leaves the first one registered.
  if (instance == this) instance = nullptr;
}

LevelController* LevelManager::GetCurrentLevelController() const {
  const int index = KiteSDK::DataModel::InGameLevel().Value();
  if (index < 0 || index >= GetLevelCount()) return nullptr;
  return levelControllers[static_cast<std::size_t>(index)].Get();
}

LevelController* LevelManager::LoadedLevel() const {
  // Uses the index kept by the last LoadLevel. The saved one may already name the next level while
  // the old root still has to be torn down.
  if (tmpCurrentLevel < 0 || tmpCurrentLevel >= GetLevelCount()) return nullptr;
  return levelControllers[static_cast<std::size_t>(tmpCurrentLevel)].Get();
}

std::shared_ptr<const engine::BezierPath> LevelManager::currentLevelPath() const {
  LevelController* level = GetCurrentLevelController();
  return level ? level->m_Path : nullptr;
}

void LevelManager::Init() {
  // Every root is switched off first, so that the one LoadLevel activates is the only level
  // showing.
  for (const auto& level : levelControllers)
    if (LevelController* c = level.Get()) c->gameObject().SetActive(false);
  LoadLevel();
}

void LevelManager::LoadLevel() {
  tmpCurrentLevel = KiteSDK::DataModel::InGameLevel().Value();
  LevelController* level = LoadedLevel();
  if (!level) {
    // A saved index the authored list does not have (a hand-edited store, or content that shrank)
    // is put back where the level cycle would be, rather than leaving the game without a track;
    // it is saved, so everything that reads the index agrees on the level.
    const int count = GetLevelCount();
    // With 8 levels, a saved index of 9 falls back to 5; with 3 levels it falls back to 0. Index 5
    // needs at least six levels to exist, hence the test on `count`. A listed level whose
    // reference resolves to nothing takes this path too.
    const int fallback = tmpCurrentLevel < 0 || count <= 5 ? 0 : 5;
    // NOTE: a list shorter than the cycle (level files played on their own) always lands here
    // after its last level, which starts it again from its first: no fault there. The game's own
    // list is never that short (the content check insists on six).
    const std::string why = "level index " + std::to_string(tmpCurrentLevel) + " is not among the " +
                            std::to_string(count) + " levels; loading level " + std::to_string(fallback);
    if (count <= 5 && tmpCurrentLevel == 5)
      engine::Log::Info(why);
    else
      engine::Log::Error(why);
    tmpCurrentLevel = fallback;
    level = LoadedLevel();
    if (!level) return;
    // Saved only after the fallback level has been found; if that is missing as well, the stored
    // index stays as it was and the runner and pools are left untouched.
    KiteSDK::DataModel::InGameLevel().SetValue(fallback);
  }
  if (CharController* runner = mainC.Get()) {
    runner->bezierPath = level->m_Path;
    runner->startPath = level->m_Path;
    runner->finishPath = level->finishPath;
  }
  // Drawing starts again from the first object of each pool. This rewinds the counters only;
  // hiding the objects and returning them to their parents is the work of ResetPool.
  for (TypeObjectComb& pool : typeObjectCombs) pool.Count = 0;
  for (const engine::ObjectRef& constant : constantObj)
    if (engine::GameObject* obj = constant.Get())
      if (LevelItem* item = obj->GetComponent<LevelItem>()) item->OnLevelInit();
  if (engine::Trace::On())
    engine::Trace::Event("level-load")
        .Int("content", tmpCurrentLevel)
        .Str("file", level->sourceName)
        .Int("levels", GetLevelCount());
  level->gameObject().SetActive(true);
  level->OnLevelInit();
  if (UIManager::Instance) UIManager::Instance->UpdateBoosterText(GameManager::MyFinalStatus() + 2);
  // The rating prompt is asked here once it lands.
}

void LevelManager::RefreshLevel() {
  for (const engine::ObjectRef& constant : constantObj)
    if (engine::GameObject* obj = constant.Get())
      if (LevelItem* item = obj->GetComponent<LevelItem>()) item->OnLevelRefresh();
  if (CharController* runner = mainC.Get()) runner->OnLevelRefresh();
  if (UIManager::Instance) UIManager::Instance->CheckNetworkReachable();
  // The level's objects get their refresh while the root is still active, as the LevelItem
  // contract asks; only then is the root switched off.
  if (LevelController* level = LoadedLevel()) {
    level->OnLevelRefresh();
    level->gameObject().SetActive(false);
  }
}

void LevelManager::ReLoadLevel() {
  if (LevelController* level = LoadedLevel()) level->ReLoadOnLevel();
}

void LevelManager::LevelSuccess(bool /*fromLose*/) {
  RefreshLevel();
  if (GameManager::instance) GameManager::instance->ChangeGameState(GameStates::BeforeStart);
  if (UIManager::Instance) {
    UIManager::Instance->CheckSkinButtonAlert();
    if (UIManager::Instance->IsUIActive() && UIController::Instance) UIController::Instance->SetLevelText(true);
  }
  LoadLevel();
}

void LevelManager::LevelFailed() {
  RefreshLevel();
  // Nothing in this method moves the saved index, so the same level is loaded again unless other
  // code has changed it.
  LoadLevel();
  if (GameManager::instance) GameManager::instance->ChangeGameState(GameStates::BeforeStart);
  if (UIManager::Instance) UIManager::Instance->CheckSkinButtonAlert();
}

void LevelManager::RagdollAllEndGameChars() {
  if (LevelController* level = LoadedLevel())
    if (EndGameHoopController* endgame = level->GetEndGame()) endgame->RagdollEnemys();
}

void LevelManager::ChangeLevelHoopsLevels(int level) {
  if (LevelController* loaded = LoadedLevel()) loaded->UpdateLevelHoops(level);
}

void LevelManager::ResetPool() {
  for (TypeObjectComb& pool : typeObjectCombs) {
    pool.Count = 0;
    engine::GameObject* parent = pool.parent.Get();
    // Takes back every object of the pool, whether it was handed out or not, so the result does
    // not depend on Count.
    for (const engine::ObjectRef& ref : pool.ObjectsHolder)
      if (engine::GameObject* obj = ref.Get()) {
        obj->SetActive(false);
        obj->transform().SetParent(parent ? &parent->transform() : nullptr, false);
      }
  }
}

engine::GameObject* LevelManager::GetFromPool(ItemType type) {
  const LevelController* level = LoadedLevel();
  const std::string where =
      level && !level->sourceName.empty() ? level->sourceName : "level " + std::to_string(tmpCurrentLevel);
  for (TypeObjectComb& pool : typeObjectCombs) {
    // The first pool of the type decides: if it is used up, a second pool of the same type is not
    // tried.
    if (pool.type != type) continue;
    // A pool of 3 objects serves calls at counts 0, 1 and 2; the fourth call logs and returns
    // null.
    if (pool.Count >= static_cast<int>(pool.ObjectsHolder.size())) {
      engine::Log::Error(where + ": the pool of " + ItemTypeName(type) + " holds only " +
                         std::to_string(pool.ObjectsHolder.size()) + " objects; an item is left out");
      return nullptr;
    }
    engine::GameObject* obj = pool.ObjectsHolder[static_cast<std::size_t>(pool.Count)].Get();
    // The count advances even when the slot's reference resolves to nothing, so the next call
    // moves on to the following slot.
    pool.Count += 1;
    return obj;
  }
  engine::Log::Error(where + ": no pool serves " + ItemTypeName(type) + "; an item is left out");
  return nullptr;
}
