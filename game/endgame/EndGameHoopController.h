#pragma once
// The end-game hoop group at the end of a level: nine stations along the finish path behind a
// door, each with an end-game hoop, and defenders between them. At the finish the runner opens
// the door and picks the multiplier state for its power step ("X1" for step 0 up to "X9" for step
// 4): the state clears the hoops before the one the runner is meant to reach, so the run ends
// where its power allows. One per level (the level root's `endgameX`).
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Animator;
}  // namespace engine

class EndGameEnemyMovePlayer;
class HoopController;

class EndGameHoopController : public engine::Component {
 public:
  std::string TypeName() const override { return "EndGameHoopController"; }

  engine::ComponentRef<engine::Animator> m_Animator;        // the group: "Idle", "X1" .. "X9"
  engine::ComponentRef<engine::Animator> doorAnimator;      // the door: "Idle", "Open"
  std::vector<engine::ComponentRef<HoopController>> hoops;  // one per station, in path order
  /// The defenders, one fewer than the hoops (filled by InitEnemys when the group is built).
  std::vector<engine::ComponentRef<EndGameEnemyMovePlayer>> enemys;

  /// Back to the closed group at level load: group and door play "Idle", defenders at their posts.
  void ResetComponent();
  /// Re-arms the hoops and defenders, opens the door and plays "X" + (counter + 1) when that is
  /// one of "X1" .. "X9" (any other counter only opens).
  void OpenState(int counter);
  /// Every defender stops and falls over.
  void RagdollEnemys();
  /// Fills `enemys` from the stations: the mover at child 3 of each hoop's parent but the last.
  void InitEnemys();

  /// The group state `counter` selects, or "" when it selects none.
  static std::string StateForCounter(int counter);
};
