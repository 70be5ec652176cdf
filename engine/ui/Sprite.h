#pragma once
#include <memory>
#include <string>

#include "engine/ui/Rect.h"

namespace engine {

class Texture;

/// A region of a texture drawn by an Image. `border` (left, bottom, right, top, in texture
/// pixels) marks the corners a sliced image keeps unstretched.
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;  // in texture pixels
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  std::string name;
  /// Up to two parts of the sprite, in pixels from the bottom-left of `rect`, where every pixel is
  /// fully opaque at any filter or level of detail the interface reads (an element drawn with
  /// them at full alpha hides what lies behind it there). Empty parts (zero size) are none.
  Rect opaque[2];
  bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

}  // namespace engine
