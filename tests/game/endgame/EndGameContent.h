#pragma once
// The animation content and a registry with the track's and the end game's prefabs, loaded once
// per test program (loading the folder is the slow part of building a group).
#include <memory>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "scene/endgame/EndGamePrefabs.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/track/TrackPrefabs.h"

namespace endgametest {

inline std::shared_ptr<const engine::AnimationLibrary> Anims() {
  static const std::shared_ptr<const engine::AnimationLibrary> lib = [] {
    auto l = std::make_shared<engine::AnimationLibrary>();
    l->LoadDirectory(std::string(COURTDASH_SOURCE_DIR) + "/content/anim");
    return l;
  }();
  return lib;
}

inline PrefabRegistry& Prefabs() {
  static PrefabRegistry registry = [] {
    PrefabRegistry r;
    return r;
  }();
  static const bool filled = [] {
    RegisterTrackPrefabs(registry, Anims());
    RegisterEndGamePrefabs(registry, Anims());
    return true;
  }();
  (void)filled;
  return registry;
}

}  // namespace endgametest
