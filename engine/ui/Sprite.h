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
  bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

}  // namespace engine
