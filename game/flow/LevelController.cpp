/*
 * Builds a loaded level from its item records and passes the level's life-cycle calls on to the
 * objects in it. OnLevelInit sets up the end game, has ShowItems take objects from the pool and
 * put them under the first holder, then initialises the key and the holders' items and applies the
 * theme. OnLevelRefresh notifies the same items before the pool is reset. FillItemDatas goes the
 * other way and turns hand-placed objects into the records ShowItems reads.
 */
#include "game/flow/LevelController.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/endgame/EndGameHoopController.h"
#include "game/flow/EnviromentController.h"
#include "game/flow/ItemData.h"
#include "game/flow/LevelManager.h"
#include "game/runner/CharController.h"
#include "game/track/CollectableController.h"
#include "game/track/HoopController.h"
#include "game/ui/UIManager.h"

// Reaches only LevelItem components sitting on a holder's direct children, not those deeper down.
// Empty holder references are skipped.
template <class F>
void LevelController::ForEachHolderItem(F&& f) {
  for (const engine::ObjectRef& holderRef : holders) {
    engine::GameObject* holder = holderRef.Get();
    if (!holder) continue;
    // A copy: an object's contract call may reparent itself or a sibling.
    const std::vector<engine::Transform*> children = holder->transform().children();
    for (engine::Transform* child : children)
      for (LevelItem* item : child->gameObject().GetComponents<LevelItem>()) f(*item);
  }
}

EndGameHoopController* LevelController::GetEndGame() const { return endgameX.Get(); }

engine::MeshRenderer* LevelController::GetCurrentRoadRend() const { return currentRoadRend.Get(); }

void LevelController::OnLevelInit() {
  if (EndGameHoopController* endgame = endgameX.Get()) {
    endgame->transform().SetPositionAndRotation(finishPos, engine::Quaternion::Euler(finishRot));
    endgame->transform().Teleport();
    endgame->ResetComponent();
  }
  // Assigned even when the level has no end game, so the runner does not keep an earlier level's
  // controller.
  if (CharController* runner = mainChar.Get()) runner->hoopController = endgameX.Get();
  // Has to run before the holder pass below: pooled objects become children of the first holder
  // here, and an item such as ItemController reads its final position in OnLevelInit.
  ShowItems();
  if (engine::GameObject* key = Key.Get()) {
    key->SetActive(true);
    for (LevelItem* item : key->GetComponents<LevelItem>()) item->OnLevelInit();
  }
  ForEachHolderItem([](LevelItem& item) { item.OnLevelInit(); });
  if (EnviromentController::Instance) EnviromentController::Instance->Init();
}

void LevelController::ShowItems() {
  // Cleared ahead of the early returns, so a level that places nothing does not keep hoops from an
  // earlier run.
  currentLevelHoops.clear();
  engine::GameObject* first = holders.empty() ? nullptr : holders.front().Get();
  if (!first) {
    if (!itemDatas.empty())
      engine::Log::Error(sourceName + ": the level has item records but no holder to place them in");
    return;
  }
  LevelManager* manager = LevelManager::instance;
  if (!manager) return;
  for (std::size_t index = 0; index < itemDatas.size(); ++index) {
    const TypeItemData& record = itemDatas[index];
    if (record.itemType == ItemType::Type_9) continue;
    engine::GameObject* obj = manager->GetFromPool(record.itemType);
    if (!obj) continue;  // GetFromPool said why
    if (record.itemType == ItemType::Type_5) {
      if (auto* collectable = obj->GetComponentInChildren<CollectableController>(true))
        collectable->type = record.collectableType;
    } else if (record.itemType == ItemType::Type_11) {
      if (auto* hoop = obj->GetComponentInChildren<HoopController>(true)) {
        hoop->currentRivalLevel = record.hoopLevel;
        currentLevelHoops.emplace_back(hoop);
      }
    }
    obj->SetActive(true);
    // The parent is set first because the record's position and rotation are relative to the
    // holder.
    obj->transform().SetParent(&first->transform(), false);
    obj->transform().SetLocalPosition(record.localPosition);
    obj->transform().SetLocalRotation(record.localRotation);
    // A jump from the pool to the track, not a glide through the level.
    obj->transform().Teleport();
    if (onItemPlaced) onItemPlaced(index, *obj);
  }
}

void LevelController::OnLevelRefresh() {
  ForEachHolderItem([](LevelItem& item) { item.OnLevelRefresh(); });
  if (UIManager::Instance) UIManager::Instance->CloseQuestionPanel();
  if (LevelManager::instance) LevelManager::instance->ResetPool();
}

void LevelController::ReLoadOnLevel() {
  // Repeats only the items' own initialisation; the end game, key, pooled objects and theme stay
  // as they are.
  ForEachHolderItem([](LevelItem& item) { item.OnLevelInit(); });
}

void LevelController::UpdateLevelHoops(int level) {
  for (const auto& hoopRef : currentLevelHoops)
    if (HoopController* hoop = hoopRef.Get()) hoop->UpdateHoopLevel(level);
}

void LevelController::FillItemDatas() {
  // The old records go before the check, so a missing or childless first holder leaves the list
  // empty.
  itemDatas.clear();
  engine::GameObject* first = holders.empty() ? nullptr : holders.front().Get();
  if (!first || first->transform().childCount() == 0) return;
  for (const engine::ObjectRef& holderRef : holders) {
    engine::GameObject* holder = holderRef.Get();
    if (!holder) continue;
    for (engine::Transform* child : holder->transform().children()) {
      engine::GameObject& obj = child->gameObject();
      const ItemData* marker = obj.GetComponent<ItemData>();
      // Unmarked and inactive objects get no record, and neither does Type_9, which ShowItems
      // would skip anyway.
      if (!marker || !obj.activeSelf() || marker->itemType == ItemType::Type_9) continue;
      TypeItemData record;
      record.itemType = marker->itemType;
      record.localPosition = child->localPosition();
      record.localRotation = child->localRotation();
      if (record.itemType == ItemType::Type_5) {
        if (auto* collectable = obj.GetComponentInChildren<CollectableController>(true))
          record.collectableType = collectable->type;
      } else if (record.itemType == ItemType::Type_11) {
        if (auto* hoop = obj.GetComponentInChildren<HoopController>(true)) record.hoopLevel = hoop->currentRivalLevel;
      }
      itemDatas.push_back(record);
    }
  }
}
