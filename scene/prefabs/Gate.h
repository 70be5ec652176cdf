#pragma once
// A choice gate of primitives with its 3D label.
#include "engine/render/TextLabel.h"
#include "scene/prefabs/PrefabKit.h"

namespace prefab {

/// A choice gate: a coloured frame, a see-through inner panel and a label above.
GameObject* Gate(World& w, const Meshes& m, Transform* parent, Vector3 pos, const std::shared_ptr<Material>& frame,
                 const std::shared_ptr<Material>& inner, const char* label,
                 const std::shared_ptr<Material>& labelMaterial);

}  // namespace prefab
