#pragma once
#include <memory>
#include <string_view>

#include "engine/render/MaterialProperties.h"

namespace engine {

/// Values that override a shared material's properties on one renderer only (a hoop's gate
/// coloured by the runner's power step while every other hoop keeps its own colour). The block
/// is copied into the renderer, so changing it afterwards needs another SetPropertyBlock.
class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, Color c) { props_.SetColor(name, c); }
  void SetFloat(std::string_view name, float v) { props_.SetFloat(name, v); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { props_.SetTexture(name, std::move(t)); }
  Color GetColor(std::string_view name) const { return props_.FindColor(name).value_or(Color::clear()); }
  float GetFloat(std::string_view name) const { return props_.FindFloat(name).value_or(0.0f); }
  bool HasProperty(std::string_view name) const { return props_.Has(name); }
  bool isEmpty() const { return props_.empty(); }
  void Clear() { props_.Clear(); }
  const MaterialProperties& properties() const { return props_; }

 private:
  MaterialProperties props_;
};

}  // namespace engine
