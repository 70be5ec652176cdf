#pragma once
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/TypeItemData.h"

namespace engine {
class GameObject;
}

/// A second way to address pooled objects, by their place under one parent: child k of
/// `objectPoolParent` holds the objects of ItemType k. The level loader does not use it.
class LevelDataHandler : public engine::Component {
 public:
  /// The first one registers; a later one logs an error and stays unregistered.
  static inline LevelDataHandler* Instance = nullptr;

  std::string TypeName() const override { return "LevelDataHandler"; }

  engine::ObjectRef objectPoolParent;
  std::array<int, 11> objectCallArr{};  // per type, objects handed out

  void Awake() override;
  void OnDestroy() override;

  /// One object per record (Type_12 records yield none), counting from the first of each type.
  std::vector<engine::GameObject*> GetFromPool(const std::vector<TypeItemData>& records);
  /// Null when the type has no place under the parent or its objects are used up.
  engine::GameObject* GetObjectOfType(ItemType type);
  void ReturnObjectsToPool() {}
};
