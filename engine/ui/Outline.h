#pragma once
#include "engine/ui/Shadow.h"

namespace engine {

/// Four offset copies around the graphic: an outline for captions and labels.
class Outline : public Shadow {
 public:
  Outline() {
    effectDistance = {3.0f, -3.0f};
    effectColor = {0, 0, 0, 0.6f};
  }
  std::string TypeName() const override { return "Outline"; }
  void ModifyMesh(UiMesh& mesh) const override;
};

}  // namespace engine
