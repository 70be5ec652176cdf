#pragma once
#include <memory>
#include <string_view>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/VisibilityTarget.h"
#include "engine/scene/Component.h"

namespace engine {

class Mesh;

/// Something the render system draws with a material: the base of MeshRenderer. Registers with
/// the world's RenderSystem and VisibilitySystem while enabled and active, so its object's
/// components hear OnBecameVisible / OnBecameInvisible as it enters and leaves every camera's view.
class Renderer : public Component, public VisibilityTarget {
 public:
  std::string TypeName() const override { return "Renderer"; }

  std::shared_ptr<Material> sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial_ = std::move(m);
    instanced_ = false;
  }
  /// Assigns `m` as this renderer's material (the same as SetSharedMaterial).
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
  /// This renderer's own copy of its material, made on first call: editing it leaves the shared
  /// material and every other renderer alone.
  std::shared_ptr<Material> material();

  /// Per-renderer overrides on top of the (shared) material; an empty block removes them.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  /// What the shader gets for a property: the block's value, else the material's.
  Color ResolvedColor(std::string_view prop = "_Color") const;
  float ResolvedFloat(std::string_view prop) const;
  std::shared_ptr<Texture> ResolvedTexture(std::string_view prop = "_MainTex") const;

  bool castShadows = true;
  bool receiveShadows = true;
  /// Within the transparent queue, higher draws later.
  int sortingOrder = 0;

  /// World-space box around what is drawn.
  virtual Bounds bounds() const = 0;
  /// The mesh drawn (its finest level of detail); empty when there is nothing to draw. Lets the
  /// renderer find the mesh without asking what kind of renderer this is.
  virtual const std::shared_ptr<Mesh>& drawnMesh() const;
  /// Called on an active, enabled renderer just before its mesh is read for drawing.
  virtual void PrepareDraw() {}
  /// True when some enabled camera saw it at the frame's visibility test (which runs every frame
  /// before drawing, also headless).
  bool isVisible() const;

  GameObject& VisibilityObject() const override { return gameObject(); }
  /// bounds() while there is something to draw.
  bool WorldBounds(Vector3& min, Vector3& max) const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> sharedMaterial_;
  bool instanced_ = false;
  MaterialPropertyBlock block_;
};

}  // namespace engine
