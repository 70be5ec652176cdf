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

  /// A mesh made by `make` the first time anything asks for it (a draw, its bounds, mesh()): a
  /// large piece of geometry only a screen shows (a road) costs nothing in a run without one.
  /// `make` must own what it uses.
  MeshRenderer(std::function<std::shared_ptr<Mesh>()> make, std::shared_ptr<Material> material)
      : make_(std::move(make)) {
    SetSharedMaterial(std::move(material));
  }
  std::string TypeName() const override { return "MeshRenderer"; }

  const std::shared_ptr<Mesh>& mesh() const {
    MakeNow();
    return mesh_;
  }
  void SetMesh(std::shared_ptr<Mesh> m) {
    make_ = nullptr;
    mesh_ = std::move(m);
  }
  /// Whether its mesh is still to be made.
  bool meshPending() const { return static_cast<bool>(make_); }
  Bounds bounds() const override;
  const std::shared_ptr<Mesh>& drawnMesh() const override { return mesh(); }
  /// Without a mesh nothing is drawn, so nothing is seen.
  bool WorldBounds(Vector3& min, Vector3& max) const override;

 private:
  void MakeNow() const {
    if (!make_) return;
    auto make = std::move(make_);
    make_ = nullptr;
    mesh_ = make();
  }
  // NOTE: mutable, as the first ask may come through a const reference; what it makes is the
  // renderer's own mesh, the same whenever it is made.
  mutable std::shared_ptr<Mesh> mesh_;
  mutable std::function<std::shared_ptr<Mesh>()> make_;
};

}  // namespace engine
