#pragma once
// The celebration burst of a good gate or a dunk.
#include "engine/render/ParticleSystem.h"
#include "scene/prefabs/PrefabKit.h"

namespace prefab {

/// A burst of 90 tumbling paper pieces in six colours, fired from `pos` once it plays.
engine::ParticleSystem* Confetti(World& w, Transform* parent, Vector3 pos);

}  // namespace prefab
