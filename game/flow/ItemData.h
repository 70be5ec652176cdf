#pragma once
#include "engine/scene/Component.h"
#include "game/flow/ItemType.h"

/// Marks an object placed in a level by hand, so the authoring command can turn it into an item
/// record (LevelController::FillItemDatas).
class ItemData : public engine::Component {
 public:
  std::string TypeName() const override { return "ItemData"; }
  ItemType itemType = ItemType::Type_1;
};
