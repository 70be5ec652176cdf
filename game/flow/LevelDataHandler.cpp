/*
 * Hands out scene objects by position: a type's number picks a group under objectPoolParent, and a
 * counter per type picks the next child of that group. GetFromPool zeroes the counters before
 * drawing through GetObjectOfType, so a second call starts again from the same objects.
 */
#include "game/flow/LevelDataHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void LevelDataHandler::Awake() {
  if (Instance && Instance != this) {
    engine::Log::Error("Instance " + TypeName() + " Already Exists");
    return;
  }
  Instance = this;
}

void LevelDataHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::vector<engine::GameObject*> LevelDataHandler::GetFromPool(const std::vector<TypeItemData>& records) {
  objectCallArr.fill(0);
  std::vector<engine::GameObject*> out;
  // Records of types numbered 2, 2 and 4 take children 0 and 1 of group 2, then child 0 of group
  // 4. A record without an object is skipped, so positions in the result need not match positions
  // in `records`.
  for (const TypeItemData& record : records)
    if (engine::GameObject* obj = GetObjectOfType(record.itemType)) out.push_back(obj);
  return out;
}

engine::GameObject* LevelDataHandler::GetObjectOfType(ItemType type) {
  const int t = static_cast<int>(type);
  // Type_12 has no place among the 11 counters: it never yields an object.
  if (t < 0 || t >= static_cast<int>(objectCallArr.size())) return nullptr;
  engine::GameObject* parent = objectPoolParent.Get();
  if (!parent || t >= parent->transform().childCount()) return nullptr;
  engine::Transform* group = parent->transform().GetChild(t);
  const int index = objectCallArr[static_cast<std::size_t>(t)];
  if (index >= group->childCount()) return nullptr;
  objectCallArr[static_cast<std::size_t>(t)] += 1;
  return &group->GetChild(index)->gameObject();
}
