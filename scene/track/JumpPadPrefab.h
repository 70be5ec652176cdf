#pragma once
// "JumpPad": a pad on the road, the arc it throws the runner along (a BezierRoute), a row of balls
// along the arc that appears for the flight, and a hoop at the end that the runner dunks from the
// air.
#include "scene/track/TrackKit.h"

namespace track_prefab {

/// The arc's control points in the pad's space (z along the track).
inline constexpr Vector3 kPadArc[4] = {{0, 0, 0}, {0, 7.5f, 7}, {0, 7.5f, 17}, {0, 3.2f, 24}};
constexpr int kPadBallCount = 6;

GameObject* BuildJumpPad(World& w, const TrackKit& kit, Transform* parent);

}  // namespace track_prefab
