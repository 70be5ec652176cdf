#pragma once
// "Defender", "MovingDefender" and "SlidingDefender".
#include "scene/track/TrackKit.h"

namespace track_prefab {

inline constexpr Color kDefenderJersey = Color::Hex(0xD63A3A);

GameObject* BuildDefender(World& w, const TrackKit& kit, Transform* parent, bool isMoving);
/// The slide is authored on the root's animator and moves the "Slide" child that carries the
/// defender, so the level's placement of the root stays untouched.
GameObject* BuildSlidingDefender(World& w, const TrackKit& kit, Transform* parent, bool isLeft);

}  // namespace track_prefab
