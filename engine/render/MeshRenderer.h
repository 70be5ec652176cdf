#pragma once
#include <functional>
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
  /// Geometry that takes memory only while it is on show (a level's road, of which only the level
  /// played is): the mesh is made by `make` when the renderer is about to be drawn without one,
  /// and let go when the renderer is switched off. Never made where nothing is drawn (headless).
  void SetMeshSource(std::function<std::shared_ptr<Mesh>()> make);
  bool hasMeshSource() const { return static_cast<bool>(source_); }
  void PrepareDraw() override;
  void OnEnable() override;
  void OnDisable() override;

  Bounds bounds() const override;
  const std::shared_ptr<Mesh>& drawnMesh() const override { return mesh_; }
  /// Without a mesh nothing is drawn, so nothing is seen.
  bool WorldBounds(Vector3& min, Vector3& max) const override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::function<std::shared_ptr<Mesh>()> source_;
  bool sourceFailed_ = false;  // it threw: not asked again until the renderer is next switched on
};

}  // namespace engine
