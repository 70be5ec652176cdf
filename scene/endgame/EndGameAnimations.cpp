/*
 * Builds the animator controllers of the end-game group, its door and its defenders in code. Small
 * helpers turn key lists into curves, curves into clips, clips into states, and states into a
 * controller with a single layer. The group's and the door's clips are computed from the layout
 * constants shared with the prefab builder, and their curves find objects by path, so those object
 * names must match the ones the builder gives. The defender's clips come from the animation
 * library instead, and they loop while the others hold their last pose.
 */
#include "scene/endgame/EndGameAnimations.h"

#include <stdexcept>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Vector3.h"
#include "game/runner/AnimationNames.h"
#include "scene/endgame/EndGamePrefabs.h"

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Vector3;

namespace endgame_prefab {

namespace {

// Keys are stored in the order given, without sorting, so callers list them by rising time.
// `target` is an object's path below the animator's object, such as "Station1/Hoop".
AnimationClip::Curve Curve(std::string target, AnimationClip::Property property,
                           std::initializer_list<std::pair<float, Vector3>> keys) {
  AnimationClip::Curve c;
  c.target = std::move(target);
  c.property = property;
  for (const auto& [time, value] : keys) {
    AnimationClip::Key k;
    k.time = time;
    k.value = value;
    c.keys.push_back(k);
  }
  return c;
}

// A key holds a vector, so the switch is kept in its x: 1 for on, 0 for off.
AnimationClip::Curve Active(std::string target, std::initializer_list<std::pair<float, bool>> keys) {
  AnimationClip::Curve c;
  c.target = std::move(target);
  c.property = AnimationClip::Property::Active;
  for (const auto& [time, on] : keys) {
    AnimationClip::Key k;
    k.time = time;
    k.value = {on ? 1.0f : 0.0f, 0.0f, 0.0f};
    c.keys.push_back(k);
  }
  return c;
}

std::shared_ptr<const AnimationClip> Clip(std::string name, float length, std::vector<AnimationClip::Curve> curves) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = false;
  clip->curves = std::move(curves);
  return clip;
}

AnimatorController::State Held(std::string name, std::shared_ptr<const AnimationClip> clip) {
  AnimatorController::State s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.loop = false;  // the last pose holds
  return s;
}

// `defaultState` has to be the name of one of `states`; nothing here checks it.
std::shared_ptr<const AnimatorController> OneLayer(std::string name, std::string defaultState,
                                                   std::vector<AnimatorController::State> states) {
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->name = std::move(name);
  AnimatorController::Layer layer;
  layer.name = "Base Layer";
  layer.defaultState = std::move(defaultState);
  layer.states = std::move(states);
  ctrl->layers.push_back(std::move(layer));
  return ctrl;
}

}  // namespace

// Both the builder's objects and the curve paths below take their names from here, which keeps
// them in step.
std::string StationName(int k) { return "Station" + std::to_string(k + 1); }

// Makes "Idle" and one state per station. In "X3" (target 2) the hoops of Station1 and Station2
// sink by 5 and go off at 0.5 s while their signs shrink to nothing, Station3's sign grows to
// 1.45, and the later stations stay as they are.
std::shared_ptr<const AnimatorController> GroupController() {
  const Vector3 one = Vector3::one();
  std::vector<AnimatorController::State> states;
  {
    // Idle has one key at time 0 for each property the X clips change, so entering it puts hoops
    // and signs back to their starting state.
    std::vector<AnimationClip::Curve> curves;
    for (int k = 0; k < kStationCount; ++k) {
      const std::string station = StationName(k);
      curves.push_back(Active(station + "/Hoop", {{0.0f, true}}));
      curves.push_back(Curve(station + "/Hoop", AnimationClip::Property::Position, {{0.0f, Vector3::zero()}}));
      curves.push_back(Curve(station + "/Sign", AnimationClip::Property::Scale, {{0.0f, one}}));
    }
    states.push_back(Held("Idle", Clip("EndGameGroupIdle", 0.1f, std::move(curves))));
  }
  for (int target = 0; target < kStationCount; ++target) {
    std::vector<AnimationClip::Curve> curves;
    // Only stations before the target get hoop curves. For "X1" the loop does not run and no hoop
    // sinks.
    for (int k = 0; k < target; ++k) {
      const std::string hoop = StationName(k) + "/Hoop";
      curves.push_back(Curve(hoop, AnimationClip::Property::Position,
                             {{0.0f, Vector3::zero()}, {kSinkTime, Vector3{0.0f, -kSinkDepth, 0.0f}}}));
      // The off key falls at the moment the sinking ends, so the hoop is not cut off on its way
      // down.
      curves.push_back(Active(hoop, {{0.0f, true}, {kSinkTime, false}}));
    }
    // The signs of the cleared stations fold away, so the target's sign is the nearest one and
    // is not hidden behind them.
    for (int k = 0; k < kStationCount; ++k) {
      const std::string sign = StationName(k) + "/Sign";
      const Vector3 end = k < target ? Vector3::zero() : k == target ? one * kTargetSignScale : one;
      // Every sign gets a curve, even one that stays at full size, and all are done at 0.3 s,
      // before the hoops finish sinking.
      curves.push_back(Curve(sign, AnimationClip::Property::Scale, {{0.0f, one}, {0.3f, end}}));
    }
    const std::string name = "X" + std::to_string(target + 1);
    // The extra 0.05 s keeps the last keys, at 0.5 s, inside the clip's length.
    states.push_back(Held(name, Clip("EndGameGroup" + name, kSinkTime + 0.05f, std::move(curves))));
  }
  return OneLayer("EndGameGroup", "Idle", std::move(states));
}

std::shared_ptr<const AnimatorController> DoorController() {
  // Leaf centres when closed: 4.4 * 0.5 = 2.2 to either side, the same place the builder puts
  // them. Open they stand at 6.8, so their inner edges are 4.6 from the middle.
  const float closed = kDoorLeafWidth * 0.5f;
  const float open = closed + kDoorOpenShift;
  auto idle = Clip("EndGameDoorIdle", 0.1f,
                   {Curve("LeftLeaf", AnimationClip::Property::Position, {{0.0f, Vector3{-closed, 0, 0}}}),
                    Curve("RightLeaf", AnimationClip::Property::Position, {{0.0f, Vector3{closed, 0, 0}}})});
  auto opening = Clip("EndGameDoorOpen", 0.35f,
                      {Curve("LeftLeaf", AnimationClip::Property::Position,
                             {{0.0f, Vector3{-closed, 0, 0}}, {0.35f, Vector3{-open, 0, 0}}}),
                       Curve("RightLeaf", AnimationClip::Property::Position,
                             {{0.0f, Vector3{closed, 0, 0}}, {0.35f, Vector3{open, 0, 0}}})});
  return OneLayer("EndGameDoor", "Idle", {Held("Idle", idle), Held("Open", opening)});
}

// State names come from `anim_names` and clip names from the header's constants; the two may
// differ, as the idle state plays "Guard".
std::shared_ptr<const AnimatorController> DefenderController(const engine::AnimationLibrary& anims) {
  auto looping = [&](std::string_view name, const char* clip) {
    AnimatorController::State s;
    s.name = std::string(name);
    s.clip = anims.Clip(clip);
    // Stops the build at once with the clip's name, so no state is made with an empty clip.
    if (!s.clip) throw std::runtime_error(std::string("the animation content has no clip \"") + clip + "\"");
    s.loop = true;
    return s;
  };
  // Waiting, a defender stands guard (as the track's defenders do), not in the rig's bind pose.
  return OneLayer("EndGameDefender", std::string(anim_names::kEndGameDefenderIdle),
                  {looping(anim_names::kEndGameDefenderIdle, kDefenderIdleClip),
                   looping(anim_names::kEndGameDefenderRun, kDefenderRunClip)});
}

}  // namespace endgame_prefab
