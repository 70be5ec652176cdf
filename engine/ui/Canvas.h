#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

/// The root of an interface drawn over the screen. It scales a reference resolution to the
/// screen: the scale factor blends (in log space) between matching the width and matching the
/// height, so the layout keeps its proportions on every phone shape. Needs a RectTransform on
/// its object (added in Awake when missing).
class Canvas : public Component {
 public:
  std::string TypeName() const override { return "Canvas"; }

  Vector2 referenceResolution{1080.0f, 1920.0f};
  /// 0 matches the width, 1 the height, in between blends.
  float matchWidthOrHeight = 0.0f;
  /// Canvases draw in increasing order, over the 3D scene.
  int sortingOrder = 0;

  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// The canvas's size in canvas units (the screen divided by the scale factor).
  Vector2 size() const;
  /// Screen size in pixels this canvas lays out for (Screen's, unless a test overrides it).
  static Vector2 ScreenSize();

  bool isRootCanvas() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
