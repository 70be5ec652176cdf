#pragma once
// One authored level: its track and finish paths, the holders of its objects, the records of
// the pooled objects it takes, where its end-game hoop group stands and its key.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/path/BezierPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/LevelItem.h"
#include "game/flow/TypeItemData.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

class CharController;
class EndGameHoopController;
class HoopController;

class LevelController : public engine::Component, public LevelItem {
 public:
  std::string TypeName() const override { return "LevelController"; }

  std::shared_ptr<const engine::BezierPath> m_Path;      // the track the runner follows
  std::shared_ptr<const engine::BezierPath> finishPath;  // the end game's path
  engine::ComponentRef<EndGameHoopController> endgameX;
  engine::ComponentRef<engine::MeshRenderer> currentRoadRend;
  engine::ComponentRef<CharController> mainChar;
  /// Parents of the level's objects; pooled objects are placed under the first.
  std::vector<engine::ObjectRef> holders;
  std::vector<TypeItemData> itemDatas;
  engine::Vector3 finishPos{};  // world position of the end-game hoop group
  engine::Vector3 finishRot{};  // its rotation, Euler degrees
  /// The level's key pickup. NOTE: the key and chest feature is not in the game yet; until it is,
  /// bringing the key into its start state means showing it and calling its level contract.
  engine::ObjectRef Key;
  std::vector<engine::ComponentRef<HoopController>> currentLevelHoops;
  /// Applies what else a record carries (gate labels, quizzes) to the object placed for record
  /// `index`, before the level's objects start. Set by the scene's level loader; may be empty.
  std::function<void(std::size_t index, engine::GameObject& placed)> onItemPlaced;
  /// Where the level came from ("content/levels/level_03.json"), for messages.
  std::string sourceName;

  EndGameHoopController* GetEndGame() const;
  const std::vector<engine::ComponentRef<HoopController>>& GetCurrentLevelHoops() const { return currentLevelHoops; }
  engine::MeshRenderer* GetCurrentRoadRend() const;

  void OnLevelInit() override;
  void OnLevelRefresh() override;
  void ReLoadOnLevel();
  void UpdateLevelHoops(int level);
  /// Authoring: rebuilds itemDatas from the active marked objects under the holders.
  void FillItemDatas();

 private:
  void ShowItems();
  /// Every LevelItem of every direct child of every holder, in order.
  template <class F>
  void ForEachHolderItem(F&& f);
};
