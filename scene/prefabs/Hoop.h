#pragma once
// A hoop of primitives.
#include <vector>

#include "scene/prefabs/PrefabKit.h"

namespace prefab {

/// A hoop over the road: an arch (the hoop's gate, coloured per renderer), backboard, rim, net.
/// The arch's three renderers are appended to `gateParts`.
GameObject* Hoop(World& w, const Meshes& m, Transform* parent, Vector3 pos, const std::shared_ptr<Material>& gateMat,
                 std::vector<MeshRenderer*>& gateParts);

}  // namespace prefab
