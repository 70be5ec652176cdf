#pragma once
// The animation half of `courtdash --check-content`: every state the game's code plays and every
// model event it waits for must be in the controllers and clips of content/anim, or the runner
// would stand in its last pose, or wait for an event that never comes, for the rest of a level.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class AnimationLibrary;
}

/// One line per fault, naming the file (relative to `contentDir`, the folder holding anim/) and
/// the missing state, clip or event.
std::vector<std::string> CheckAnimationContent(const engine::AnimationLibrary& anims,
                                               const std::filesystem::path& contentDir);
