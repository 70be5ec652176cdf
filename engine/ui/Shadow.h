#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiMesh.h"

namespace engine {

/// Draws a copy of the element's graphic offset by effectDistance (canvas units) in effectColor
/// beneath it: drop shadows under buttons and captions.
class Shadow : public Component {
 public:
  std::string TypeName() const override { return "Shadow"; }
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance{4.0f, -6.0f};
  /// The copy's alpha is multiplied by the graphic's own alpha.
  bool useGraphicAlpha = true;

  /// Adds the effect's copies in front of (beneath) the graphic's own geometry.
  virtual void ModifyMesh(UiMesh& mesh) const;

 protected:
  void AddCopy(const UiMesh& source, UiMesh& out, Vector2 offset) const;
};

}  // namespace engine
