/*
 * Declares the builders for pickups and cones, with the size of a ball row.
 */
#pragma once
// "Ball", "BallRow", "Barbell", "BadBarbell" and "Cone".
#include "scene/track/TrackKit.h"

namespace track_prefab {

constexpr int kBallRowCount = 5;
// Centre to centre; a ball's trigger is 1.1 deep, which leaves 0.5 between neighbours.
constexpr float kBallRowSpacing = 1.6f;

GameObject* BuildBall(World& w, const TrackKit& kit, Transform* parent);
GameObject* BuildBallRow(World& w, const TrackKit& kit, Transform* parent);
GameObject* BuildBarbell(World& w, const TrackKit& kit, Transform* parent, bool isBad);
GameObject* BuildCone(World& w, const TrackKit& kit, Transform* parent);

}  // namespace track_prefab
