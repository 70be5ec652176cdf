#pragma once
// The track prefabs, built from primitives so they read at a glance on a phone screen:
//   "ChoiceGate"       a green and a red gate with labels and signs (CPIGateController)
//   "QuizGate"         a quiz gate pair with player figures (GateController)
//   "Hoop"             a hoop over the road with its defender and level label (HoopController)
//   "Ball"             a ball to collect (CollectableController)
//   "BallRow"          five balls in a row under one holder (CollectableHolderController)
//   "Barbell"          a good barbell; "BadBarbell" a bad one (CollectableBarbellController)
//   "Cone"             a traffic cone (ConeController)
//   "Defender"         a standing defender (EnemyController)
//   "MovingDefender"   a walking defender (EnemyController, isMoving)
//   "SlidingDefender"  a defender sliding across the track (MovingEnemyController)
//   "JumpPad"          a pad with its arc, pickups along it and a hoop at the end
//                      (JumperCollisionController, BezierRoute)
//   "VideoStack"       the stack of balls traded for a rewarded video (AddStackController)
//   "Key"              the key pickup (KeyGoldScript)
// Every prefab's root carries the game components with their scene fields wired; parameters a
// level record carries are applied afterwards (TrackParameters.h).
#include <memory>

namespace engine {
class AnimationLibrary;
}

class PrefabRegistry;

/// Registers every track prefab. The defenders' clips come from `anims` (which must hold the
/// humanoid rig and the "TrackDefender" and "DefenderSlide" controllers).
void RegisterTrackPrefabs(PrefabRegistry& registry, std::shared_ptr<const engine::AnimationLibrary> anims);
