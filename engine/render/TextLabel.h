#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/text/TextLayout.h"
#include "engine/scene/Component.h"

namespace engine {

class Font;
class Material;

/// Rich text standing in the 3D world (gate labels, a defender's head text): laid out in the
/// object's x-y plane, read from the front (a camera looking along the object's forward), sized
/// in world units. It can turn to face the camera. An outline comes from its own fields or, when
/// set, from a shared font material's "_OutlineColor" and "_OutlineWidth", so one material can
/// recolour the outlines of several labels at once.
class TextLabel : public Component {
 public:
  TextLabel();
  std::string TypeName() const override { return "TextLabel"; }

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  Color color = Color::white();
  /// Height of an em in world units.
  float fontSize = 1.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Width of the layout box in world units; 0 never wraps.
  float width = 0.0f;
  bool richText = true;
  bool bold = true;
  /// Turns every frame to face the camera that draws it.
  bool faceCamera = false;
  Color outlineColor{0, 0, 0, 1};
  /// 0 none .. 0.4 thick, as a share of the glyph's distance-field reach.
  float outlineWidth = 0.0f;
  std::shared_ptr<Material> fontMaterial;
  std::shared_ptr<Font> font;
  /// Within the transparent queue, higher draws later.
  int sortingOrder = 0;

  Color ResolvedOutlineColor() const;
  float ResolvedOutlineWidth() const;
  /// The layout in the label's local space (cached until the text or a setting changes).
  const TextLayoutResult& Layout();
  /// World-space box around the text (at the current pose, not facing the camera).
  Bounds bounds();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string text_;
  TextLayoutResult layout_;
  std::string layoutText_;
  float layoutSize_ = -1, layoutWidth_ = -1;
  TextAnchor layoutAlign_ = TextAnchor::MiddleCenter;
  bool layoutRich_ = true, layoutBold_ = true;
};

}  // namespace engine
