#pragma once
#include <cstdint>

#include "engine/math/Matrix4x4.h"

namespace engine {

/// What the visibility test needs of a camera. The render layer's Camera component implements
/// it and registers with VisibilitySystem while it is active and enabled; tests use a plain one.
class ViewSource {
 public:
  virtual ~ViewSource() = default;
  /// World to clip space (projection x view), as the camera draws with this frame.
  virtual Matrix4x4 ViewProjectionMatrix() const = 0;
  /// Layers (bit per GameObject layer) this camera draws; objects on other layers are not seen.
  virtual std::uint32_t VisibleLayers() const { return 0xFFFFFFFFu; }
};

}  // namespace engine
