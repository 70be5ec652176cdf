#pragma once
// The shop's celebration previews: a model on the humanoid rig plays controller "Celebrations",
// state anim_names::kCelebrations[i] for celebration i. Each is the ground jump the celebration
// buys (see the table in content/anim/README.md), done in place against a rim in the air, landed
// and looped, with the ball holder "basketball" moved as the runner's is.
#include <array>
#include <string_view>

#include "game/runner/AnimationNames.h"

inline constexpr const char* kCelebrationControllerName = "Celebrations";

/// The shop's names of the six celebrations, in their order.
inline constexpr std::array<std::string_view, 6> kCelebrationTitles{
    "One-Hand Slam", "Two-Hand Jam", "360 Spin", "Windmill", "Tomahawk", "Between the Legs"};
