#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws a mesh at its object's (interpolated) pose.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
  }
  std::string TypeName() const override { return "MeshRenderer"; }

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
  Bounds bounds() const override;
  const std::shared_ptr<Mesh>& drawnMesh() const override { return mesh_; }
  /// Without a mesh nothing is drawn, so nothing is seen.
  bool WorldBounds(Vector3& min, Vector3& max) const override;

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
