#pragma once
// Chooses the level root from the saved InGameLevel, hands its paths to the runner, fills it from
// the pools and drives the level-object contract on everything in it.
#include <memory>
#include <vector>

#include "engine/path/BezierPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/ItemType.h"
#include "game/flow/TypeObjectComb.h"

namespace engine {
class GameObject;
}

class CharController;
class LevelController;

class LevelManager : public engine::Component {
 public:
  /// The first one registers and lives for the whole run; a later one destroys its own object.
  static inline LevelManager* instance = nullptr;

  std::string TypeName() const override { return "LevelManager"; }

  std::vector<engine::ComponentRef<LevelController>> levelControllers;  // index = InGameLevel
  /// Objects that exist in every level and take part in the contract (the runner among them).
  std::vector<engine::ObjectRef> constantObj;
  engine::ComponentRef<CharController> mainC;
  std::vector<TypeObjectComb> typeObjectCombs;
  int tmpCurrentLevel = 0;  // the level root loaded last

  void Awake() override;
  void OnDestroy() override;

  int GetLevelCount() const { return static_cast<int>(levelControllers.size()); }
  /// levelControllers[InGameLevel], read from the saved value each time; null when out of range.
  LevelController* GetCurrentLevelController() const;
  std::shared_ptr<const engine::BezierPath> currentLevelPath() const;

  void Init();
  void LoadLevel();
  void RefreshLevel();
  void ReLoadLevel();
  void LevelSuccess(bool fromLose);
  void LevelFailed();
  void RagdollAllEndGameChars();
  void ChangeLevelHoopsLevels(int level);
  void ResetPool();
  /// The next idle object of the pool of `type`. Null (after logging which level and type) when
  /// the pool is used up or there is none, so a faulty level loses an object, not the run.
  engine::GameObject* GetFromPool(ItemType type);

 private:
  LevelController* LoadedLevel() const;
};
