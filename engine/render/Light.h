#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

/// The scene's directional light (the sun); it shines along its object's forward. The first
/// enabled light is the one used.
class Light : public Component {
 public:
  enum class Shadows { None, Soft };
  std::string TypeName() const override { return "Light"; }

  Color color{1.0f, 0.97f, 0.92f};
  float intensity = 1.0f;
  Shadows shadows = Shadows::Soft;
  /// 0 no darkening .. 1 black shadows.
  float shadowStrength = 0.55f;
  /// Shadows are drawn up to this far from the camera, in world units.
  float shadowDistance = 45.0f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
