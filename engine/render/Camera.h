#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ViewSource.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Looks along its object's forward. Screen points are in pixels of its target (the screen, or
/// its render texture) with the origin at the bottom-left; z is the distance along the view.
/// All of it works headless, with Screen's size standing in for the window.
///
/// While active and enabled it is one of the views the visibility test checks renderers against
/// (OnBecameVisible / OnBecameInvisible), render-texture cameras included.
class Camera : public Component, public ViewSource {
 public:
  enum class ClearFlags { Skybox, SolidColor, DepthOnly };
  std::string TypeName() const override { return "Camera"; }

  bool orthographic = false;
  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60.0f;
  /// Half the view's height in world units (orthographic).
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 300.0f;
  ClearFlags clearFlags = ClearFlags::Skybox;
  /// sRGB colour cleared to with SolidColor; its alpha is kept in a render texture.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  /// Cameras draw in increasing depth; a later one with DepthOnly draws over an earlier one.
  float depth = 0.0f;
  /// Objects whose layer bit is not set here are not drawn by this camera.
  unsigned cullingMask = 0xFFFFFFFFu;
  /// Draws into this texture instead of the screen when set.
  std::shared_ptr<RenderTexture> targetTexture;

  /// The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;
  /// The same with the object's interpolated pose (what a frame is drawn with).
  Matrix4x4 worldToCameraMatrix(float alpha) const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector2 screen) const;

  /// Projection x view at the object's current pose (not the interpolated one it draws with):
  /// what it sees is game state, so it must not depend on the frame's blend factor.
  Matrix4x4 ViewProjectionMatrix() const override { return projectionMatrix() * worldToCameraMatrix(); }
  std::uint32_t VisibleLayers() const override { return cullingMask; }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
