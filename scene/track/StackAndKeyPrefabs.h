#pragma once
// "VideoStack" and "Key".
#include "scene/track/TrackKit.h"

namespace track_prefab {

/// A pyramid of balls behind a video screen with a play mark and "+2": the rewarded video that
/// lifts the runner two power steps.
GameObject* BuildVideoStack(World& w, const TrackKit& kit, Transform* parent);
/// A golden key turning over the road. NOTE: the key pickup's behaviour is not in the game yet;
/// the prefab is the look and the trigger volume it will use.
GameObject* BuildKey(World& w, const TrackKit& kit, Transform* parent);

}  // namespace track_prefab
