/*
 * Settles what a renderer is drawn with and keeps it registered for drawing and visibility tests
 * while it is enabled. Property lookups try the renderer's own block first, then its material,
 * then a fixed fallback.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// The flag makes later calls return the same copy until SetSharedMaterial clears it. With no
// material set, a default one is made.
std::shared_ptr<Material> Renderer::material() {
  if (!instanced_) {
    sharedMaterial_ = sharedMaterial_ ? sharedMaterial_->Clone() : std::make_shared<Material>();
    instanced_ = true;
  }
  return sharedMaterial_;
}

Color Renderer::ResolvedColor(std::string_view prop) const {
  if (auto c = block_.properties().FindColor(prop)) return *c;
  return sharedMaterial_ ? sharedMaterial_->GetColor(prop) : Color::white();
}

float Renderer::ResolvedFloat(std::string_view prop) const {
  if (auto v = block_.properties().FindFloat(prop)) return *v;
  return sharedMaterial_ ? sharedMaterial_->GetFloat(prop) : 0.0f;
}

std::shared_ptr<Texture> Renderer::ResolvedTexture(std::string_view prop) const {
  if (auto t = block_.properties().FindTexture(prop)) return t;
  return sharedMaterial_ ? sharedMaterial_->GetTexture(prop) : nullptr;
}

const std::shared_ptr<Mesh>& Renderer::drawnMesh() const {
  // Static because a reference is returned, which has to outlive the call.
  static const std::shared_ptr<Mesh> none;
  return none;
}

bool Renderer::isVisible() const {
  const auto* vs = world().FindSystem<VisibilitySystem>();
  return vs && vs->IsVisible(*this);
}

// On false, min and max are left untouched.
bool Renderer::WorldBounds(Vector3& min, Vector3& max) const {
  if (!isActiveAndEnabled()) return false;
  const Bounds b = bounds();
  min = b.min;
  max = b.max;
  return true;
}

void Renderer::OnEnable() {
  world().GetSystem<RenderSystem>().Add(*this);
  world().GetSystem<VisibilitySystem>().AddTarget(*this);
}

void Renderer::OnDisable() {
  // Looked up with a null test, so that disabling also works when a system is not there.
  if (auto* rs = world().FindSystem<RenderSystem>()) rs->Remove(*this);
  if (auto* vs = world().FindSystem<VisibilitySystem>()) vs->RemoveTarget(*this);
}

}  // namespace engine
