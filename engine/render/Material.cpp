/*
 * Builds materials under shared ownership and copies them so each copy can be changed alone.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(ShaderKind shader_, std::string name_) : name(std::move(name_)), shader(shader_) {}

std::shared_ptr<Material> Material::Create(Color color, ShaderKind shader, std::string name) {
  auto m = std::make_shared<Material>(shader, std::move(name));
  m->SetColor(color);
  return m;
}

std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(shader, name + " (Instance)");
  // Textures are held by shared pointer, so both materials refer to the same ones.
  m->props_ = props_;
  return m;
}

}  // namespace engine
