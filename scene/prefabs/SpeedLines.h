#pragma once
// The streaks that rush past a runner: stretched particles from a box ahead of it, flying back.
#include "engine/render/ParticleSystem.h"
#include "scene/prefabs/PrefabKit.h"

namespace prefab {

/// Looping streaks `rate` a second, 14 units ahead of `parent` and 2 up; stopped until played.
engine::ParticleSystem* SpeedLines(World& w, const char* name, Transform* parent, float rate);

}  // namespace prefab
