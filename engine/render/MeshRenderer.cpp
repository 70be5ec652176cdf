/*
 * Bounds are the mesh's box carried into world space, or a single point at the object's position
 * without a mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  if (!mesh_) {
    Vector3 p = transform().position();
    return {p, p};
  }
  return mesh_->bounds().Transformed(transform().localToWorldMatrix());
}

bool MeshRenderer::WorldBounds(Vector3& min, Vector3& max) const { return mesh_ && Renderer::WorldBounds(min, max); }

}  // namespace engine
