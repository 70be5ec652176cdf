#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/MaterialProperties.h"

namespace engine {

/// Which of the built-in shaders draws a material.
enum class ShaderKind {
  Lit,              // the directional light, ambient, shadows and fog
  Unlit,            // flat colour with fog (signs, glowing parts)
  LitTransparent,   // lit, alpha blended, drawn after the opaque objects
  UnlitTransparent  // flat colour, alpha blended
};

/// A look shared by any number of renderers: a shader and named properties. Properties read by the
/// built-in shaders: "_Color" (sRGB colour, default white), "_MainTex" (texture), "_GrayscaleAmount"
/// (0 colour .. 1 grey), "_Emission" (0..1, how much the colour glows regardless of light).
/// Changing a shared material changes every renderer that uses it; to change one renderer only,
/// give it a MaterialPropertyBlock (Renderer::SetPropertyBlock) or an instance (Renderer::material).
class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = "Material");
  static std::shared_ptr<Material> Create(Color color, ShaderKind shader = ShaderKind::Lit,
                                          std::string name = "Material");
  /// A copy with the same shader and values (what Renderer::material hands out).
  std::shared_ptr<Material> Clone() const;

  std::string name;
  ShaderKind shader;
  bool IsTransparent() const { return shader == ShaderKind::LitTransparent || shader == ShaderKind::UnlitTransparent; }

  void SetColor(std::string_view prop, Color c) { props_.SetColor(prop, c); }
  /// A missing colour reads as white, a missing float as 0, a missing texture as null.
  Color GetColor(std::string_view prop) const { return props_.FindColor(prop).value_or(Color::white()); }
  void SetFloat(std::string_view prop, float v) { props_.SetFloat(prop, v); }
  float GetFloat(std::string_view prop) const { return props_.FindFloat(prop).value_or(0.0f); }
  void SetTexture(std::string_view prop, std::shared_ptr<Texture> t) { props_.SetTexture(prop, std::move(t)); }
  std::shared_ptr<Texture> GetTexture(std::string_view prop) const { return props_.FindTexture(prop); }
  bool HasProperty(std::string_view prop) const { return props_.Has(prop); }

  /// Shorthands for "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  const MaterialProperties& properties() const { return props_; }

 private:
  MaterialProperties props_;
};

}  // namespace engine
