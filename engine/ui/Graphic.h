#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Material;
class RectTransform;
class Canvas;

/// Something an interface element draws: the base of Image, RawImage and Text. Its colour (sRGB
/// with alpha) multiplies what it draws. A material, when set, adds "_Color" as a further tint
/// and "_GrayscaleAmount" (0 colour .. 1 grey), so a button can be greyed out by its material.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// Whether the pointer can hit it (hits ignore alpha, as interface hits usually do).
  bool raycastTarget = true;

  std::shared_ptr<Material> material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

  /// A tint applied on top of the colour by a button's state (pressed, disabled).
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color c) { stateTint_ = c; }

  /// Colour and grey amount as drawn: colour x material colour x state tint.
  Color EffectiveColor() const;
  float EffectiveGrayscale() const;

  RectTransform& rectTransform() const;
  Canvas* canvas() const;

  /// Adds this element's geometry in its local (pivot-relative) space.
  virtual void PopulateMesh(UiMesh& mesh, const Rect& rect) = 0;
  /// The parts of `rect` (local space, as PopulateMesh takes it) that the mesh covers fully
  /// opaque before the element's colour applies; returns how many of `out` it filled (0..2).
  /// Behind them, at full alpha, nothing of the scene shows, so the renderer skips it there.
  virtual int OpaqueParts(const Rect& rect, Rect out[2]) const {
    (void)rect;
    (void)out;
    return 0;
  }
  /// Whether a screen point hits it (inside its rectangle).
  virtual bool Raycast(Vector2 screenPoint) const;

  void Awake() override;

 private:
  Color color_ = Color::white();
  Color stateTint_ = Color::white();
  std::shared_ptr<Material> material_;
};

}  // namespace engine
