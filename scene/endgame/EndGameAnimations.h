#pragma once
// The controllers of the end-game prefabs. The group's and the door's clips follow from the
// group's layout (which stations a multiplier state clears), so they are made here rather than
// authored as files; the defender plays the shared rig's "Idle" and "Run" clips.
#include <memory>
#include <string>

namespace engine {
class AnimationLibrary;
class AnimatorController;
}  // namespace engine

namespace endgame_prefab {

/// Name of station k's object (k = 0..8): "Station1" .. "Station9", children of the group root.
std::string StationName(int k);

/// The group: "Idle" shows every station's hoop; "X(t+1)" sinks the hoops of the stations before
/// station t and switches them off, folds their signs away and enlarges station t's, so the run
/// ends at station t.
std::shared_ptr<const engine::AnimatorController> GroupController();
/// The door (object "Door" with leaves "LeftLeaf" and "RightLeaf"): "Idle" closed, "Open" slides
/// the leaves aside.
std::shared_ptr<const engine::AnimatorController> DoorController();
/// A defender: "Idle" (the library's "Guard" clip) and "Run". Throws std::runtime_error naming a
/// missing clip.
std::shared_ptr<const engine::AnimatorController> DefenderController(const engine::AnimationLibrary& anims);
/// The library clips a defender's "Idle" and "Run" play.
inline constexpr const char* kDefenderIdleClip = "Guard";
inline constexpr const char* kDefenderRunClip = "Run";

// Layout the clips and the builder share.
constexpr float kDoorLeafWidth = 4.4f;  // each leaf; closed they meet in the middle
constexpr float kDoorOpenShift = 4.6f;  // how far a leaf slides aside
constexpr float kSinkDepth = 5.0f;      // how far a cleared hoop sinks before it switches off
constexpr float kSinkTime = 0.5f;       // seconds; the runner needs over 1.5 s to the first station
constexpr float kTargetSignScale = 1.45f;
constexpr float kSideOffset = 2.4f;  // a waiting defender stands this far beside the road's centre

}  // namespace endgame_prefab
