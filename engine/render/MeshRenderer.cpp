#include "engine/render/MeshRenderer.h"

#include "engine/scene/Broadcast.h"
#include "engine/scene/Transform.h"

namespace engine {

void MeshRenderer::SetMeshSource(std::function<std::shared_ptr<Mesh>()> make) {
  source_ = std::move(make);
  sourceFailed_ = false;
}

void MeshRenderer::PrepareDraw() {
  if (mesh_ || !source_ || sourceFailed_) return;
  sourceFailed_ = !GuardedCall(*this, "its mesh source", [&] { mesh_ = source_(); });
}

void MeshRenderer::OnEnable() {
  sourceFailed_ = false;
  Renderer::OnEnable();
}

void MeshRenderer::OnDisable() {
  Renderer::OnDisable();
  if (source_) mesh_.reset();
}

Bounds MeshRenderer::bounds() const {
  if (!mesh_) {
    Vector3 p = transform().position();
    return {p, p};
  }
  return mesh_->bounds().Transformed(transform().localToWorldMatrix());
}

bool MeshRenderer::WorldBounds(Vector3& min, Vector3& max) const { return mesh_ && Renderer::WorldBounds(min, max); }

}  // namespace engine
