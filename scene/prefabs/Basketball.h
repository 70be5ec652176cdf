#pragma once
// A basketball of primitives.
#include "scene/prefabs/PrefabKit.h"

namespace prefab {

/// An orange ball of `size` units across with its three seams.
GameObject* Basketball(World& w, const Meshes& m, Transform* parent, Vector3 pos, float size);

}  // namespace prefab
