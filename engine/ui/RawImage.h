#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

/// A whole texture in the element's rectangle: how a camera's render texture (a 3D preview in a
/// shop panel) is shown in the interface.
class RawImage : public Graphic {
 public:
  std::string TypeName() const override { return "RawImage"; }
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
  void PopulateMesh(UiMesh& mesh, const Rect& rect) override;
};

}  // namespace engine
