#pragma once
// "Hoop": a basket on an arch over the road, a defender under it with the hoop's level label on a
// plate above his head. The arch, the plate and the label take the "can dunk" / "cannot dunk"
// colours of the runner's power step.
#include "scene/track/TrackKit.h"

namespace track_prefab {

/// Where the hoop's trigger stands before the basket (local z): the runner jumps from here.
constexpr float kHoopTriggerZ = -3.5f;

/// [0]: the runner's step is below the hoop's level; [1]: at or above it.
inline constexpr Color kHoopRed = Color::Hex(0xE8414F);
inline constexpr Color kHoopGreen = Color::Hex(0x2ECC55);

GameObject* BuildHoop(World& w, const TrackKit& kit, Transform* parent);

}  // namespace track_prefab
