#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/flow/ItemType.h"
#include "game/track/CollectableType.h"
#include "game/track/HoopLevel.h"

/// One pooled object of a level, as the level stores it: which pool, where under the level's
/// first holder, and the two parameters some types carry.
struct TypeItemData {
  ItemType itemType = ItemType::Type_1;
  engine::Vector3 localPosition{};
  engine::Quaternion localRotation{};
  CollectableType collectableType = CollectableType::GOOD;  // Type_5 only
  HoopLevel hoopLevel = HoopLevel::ROOKIE;                  // Type_11 only
};
