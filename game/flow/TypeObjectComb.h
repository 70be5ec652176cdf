#pragma once
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "game/flow/ItemType.h"

/// One pool: the objects of one ItemType, made once, handed out in order and taken back whole.
class TypeObjectComb {
 public:
  ItemType type = ItemType::Type_1;
  engine::ObjectRef parent;  // where idle objects wait
  std::vector<engine::ObjectRef> ObjectsHolder;
  int Count = 0;  // handed out since the last reset
};
